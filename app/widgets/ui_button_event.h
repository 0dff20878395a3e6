// UIButtonEvent: a tap on a 3D object. Fed each frame with the single touch or the mouse: a press whose
// nearest hit seen from `currentCamera` is `col` (default this object's box collider) arms it; the
// release raises onClick when it is armed, the pointer moved no more than √limitDis pixels, and the
// release's nearest hit is `col` again. A press or release over something in front — a collider seen
// by `uiCamera` (any layer) or by `frontCamera` on the `mask` layer — is ignored. `limitDis` becomes
// screen width² / 20000 at start.
#pragma once

#include <optional>
#include <string>

#include "app/widgets/tap_gate.h"
#include "engine/core/signal.h"
#include "engine/core/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {
class GameObject;
}

namespace app {

class UIButtonEvent : public engine::Component {
public:
    engine::GameObject* currentCamera = nullptr;
    engine::GameObject* frontCamera = nullptr;
    engine::GameObject* uiCamera = nullptr;
    engine::GameObject* col = nullptr;
    std::string mask = "PostProcessing";
    float limitDis = 100;
    engine::Signal<> onClick;

    void Start() override;
    void Update() override;
    // One pointer step, in screen pixels; exposed so tests and scripts can feed it directly.
    void Down(engine::Vec2 screen);
    void Up(engine::Vec2 screen);
    bool armed() const { return gate_.armed(); }

    static void DescribeFields(engine::FieldList<UIButtonEvent>& f) {
        f.Add("currentCamera", &UIButtonEvent::currentCamera);
        f.Add("frontCamera", &UIButtonEvent::frontCamera);
        f.Add("uiCamera", &UIButtonEvent::uiCamera);
        f.Add("col", &UIButtonEvent::col);
        f.Add("mask", &UIButtonEvent::mask);
    }

private:
    bool SomethingInFront(engine::Vec2 screen) const;
    bool HitsOwn(engine::Vec2 screen) const;
    TapGate gate_;
    std::optional<int64_t> pointer_;
};

}  // namespace app
