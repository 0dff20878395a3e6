// Sends touches and the mouse to widgets. Each frame, every pointer is cast from the cameras in
// descending depth; the first camera that hits any collider takes the pointer (so front UI swallows
// what is under it), and among its hits the highest panel depth wins, then the nearest. The widget is
// the nearest one at or above the hit object.
//
// A press that moves more than drag_threshold pixels becomes a drag and is no longer a click; a click
// needs the release over the pressed widget. Only the left mouse button acts (the mouse is a touch
// only for it); hover is reported for the mouse alone. Put one on the UI's root object.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "engine/scene/field.h"
#include "engine/ui/ui_navigation.h"
#include "engine/ui/widget.h"

namespace engine {

class World;
class TextInput;

class UiEventSystem : public Component {
public:
    float drag_threshold = 10;
    bool multi_touch = true;

    // The widget and camera a screen point reaches, as the event system would decide.
    struct Hit {
        Widget* widget = nullptr;
        GameObject* object = nullptr;
        const Camera* camera = nullptr;
        Vec3 point;
    };
    static Hit HitTest(World& world, Vec2 screen);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    UiNavigation& navigation() { return navigation_; }

    // The text field that has the keyboard, if any.
    TextInput* focused() const;
    void Focus(TextInput* input);

    static void DescribeFields(FieldList<UiEventSystem>& f) {
        f.Add("drag_threshold", &UiEventSystem::drag_threshold);
        f.Add("multi_touch", &UiEventSystem::multi_touch);
    }

private:
    struct Pointer {
        Widget* pressed = nullptr;
        Liveness::Watcher token;
        Vec2 press_at, last;
        bool dragging = false;
        bool over = true;
        const Camera* camera = nullptr;
    };
    static bool Alive(const Pointer& p) { return p.pressed && p.token.alive(); }
    PointerEvent MakeEvent(int64_t id, Vec2 at, Vec2 last, const Camera* camera) const;

    std::map<int64_t, Pointer> pointers_;
    Widget* hovered_ = nullptr;
    Liveness::Watcher hovered_token_;
    TextInput* focused_ = nullptr;
    Liveness::Watcher focused_token_;
    UiNavigation navigation_;
};

}  // namespace engine
