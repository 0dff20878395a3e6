// Popups and their depth stack. Opening a popup shows it and puts it on top of the stack: its Panel
// gets the next depth, so it draws over the popups below and takes input first. The back key (Escape,
// the phone's back button) closes the topmost popup, or raises its on_back when it handles the key
// itself. One PopupStack per UI, usually beside the UiEventSystem.
#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/field.h"
#include "engine/scene/component.h"

namespace engine {

class Popup : public Component {
public:
    bool close_on_back = true;
    Signal<> on_back;    // when the back key reaches it and close_on_back is off
    Signal<> on_closed;

    void Open();
    void Close();
    bool is_open() const { return open_; }

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(FieldList<Popup>& f) {
        f.Add("close_on_back", &Popup::close_on_back);
        f.Method("Open", &Popup::Open);
        f.Method("Close", &Popup::Close);
    }

private:
    bool open_ = false;
};

class PopupStack : public Component {
public:
    int start_depth = 5;
    int depth_step = 10;
    bool handle_back_key = true;

    void Push(Popup* popup);
    void Remove(Popup* popup);
    Popup* Top() const { return stack_.empty() ? nullptr : stack_.back(); }
    size_t size() const { return stack_.size(); }
    // Gives the back key to the topmost popup; false when no popup is open.
    bool HandleBack();
    static PopupStack* Of(World& world);

    void Update() override;

    static void DescribeFields(FieldList<PopupStack>& f) {
        f.Add("start_depth", &PopupStack::start_depth);
        f.Add("depth_step", &PopupStack::depth_step);
        f.Add("handle_back_key", &PopupStack::handle_back_key);
    }

private:
    void Restack();
    std::vector<Popup*> stack_;
};

}  // namespace engine
