// A popup's or a screen's keyboard face: its buttons in focus order, the default one (focused when the
// group is shown, so Enter presses it) and the cancel one (the back key presses it). Put it on the root
// of the popup or screen. The event system gives the keys of a frame to the top-most shown group only
// (see UiNavigation): the arrow keys move the focus (up and left go back in the list, down and right
// forward), Enter and keypad Enter press the focused button, Escape and the phone's back key press
// the cancel button or, without one, raise on_back. A modal group (a popup) also keeps the pointer
// from every widget outside its own tree while it is on top.
//
//   { "type": "UiFocusGroup", "buttons": ["Frame/Cancel", "Frame/OK"], "default": "Frame/OK",
//     "cancel": "Frame/Cancel", "modal": true }
//
// Paths are child names from the group's object. Buttons that are hidden or disabled are passed over;
// when the focused one goes, the focus goes back to the default (or the first that can take it).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/liveness.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {

class Button;
class UiNavigation;

class UiFocusGroup : public Component {
public:
    std::vector<std::string> button_paths;
    std::string default_path;
    std::string cancel_path;
    bool modal = true;
    bool wrap = true;  // moving past the last button comes round to the first
    // The back key, when the group has no cancel button that can take it.
    Signal<> on_back;

    // Code-made groups: buttons in focus order, and which of them are the default and the cancel.
    void AddButton(Button* button);
    void set_default_button(Button* button);
    void set_cancel_button(Button* button);

    // The buttons that can take the focus now (shown and enabled), in focus order.
    std::vector<Button*> buttons();
    Button* default_button();
    Button* cancel_button();
    // The button Enter would press: the one focused, else the default, else the first; none when the
    // group has no usable button.
    Button* focused();
    void Focus(Button* button);
    // Moves the focus `step` buttons on; false when it stays where it was.
    bool MoveFocus(int step);
    // Enter: presses the focused button. False when there is none.
    bool Submit();
    // The back key: presses the cancel button, else raises on_back. False when neither answers.
    bool Back();
    // This frame's keys are this group's (it was the top-most shown group when the frame's keys were
    // first asked for). A screen that reads keys itself asks this first.
    bool HasKeys();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(FieldList<UiFocusGroup>& f) {
        f.Add("buttons", &UiFocusGroup::button_paths);
        f.Add("default", &UiFocusGroup::default_path);
        f.Add("cancel", &UiFocusGroup::cancel_path);
        f.Add("modal", &UiFocusGroup::modal);
        f.Add("wrap", &UiFocusGroup::wrap);
        f.Method("Submit", &UiFocusGroup::SubmitFromEvent);
        f.Method("Back", &UiFocusGroup::BackFromEvent);
    }

private:
    friend class UiNavigation;
    struct Ref {
        Button* button = nullptr;
        Liveness::Watcher token;
        Button* get() const { return token.alive() ? button : nullptr; }
    };
    static Ref MakeRef(Button* button);
    static bool Usable(const Button* button);
    void Resolve();
    Button* FindButton(const std::string& path, const char* field);
    // Puts the highlight on `want` (the button Enter would press, or none) and off the one before.
    void ShowFocus(Button* want);
    void SubmitFromEvent() { Submit(); }
    void BackFromEvent() { Back(); }

    std::vector<Ref> buttons_;
    Ref default_, cancel_, focus_, shown_;
    bool resolved_ = false;
    UiNavigation* navigation_ = nullptr;  // the router it is enrolled with while enabled
};

}  // namespace engine
