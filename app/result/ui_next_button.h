// UINextButton: the result scene's way out. Its button (on its own object or the `button` object) hides
// the result controller and moves the scene manager on to its next step, song selection; a second tap
// while the change runs does nothing.
#pragma once

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class UINextButton final : public engine::Component {
public:
    engine::GameObject* button = nullptr;  // a Button; this object's own when unset

    void OnClick_Next();
    bool clicked() const { return clicked_; }

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<UINextButton>& f) {
        f.Add("button", &UINextButton::button);
        f.Method("OnClick_Next", &UINextButton::OnClick_Next);
    }

private:
    engine::ScopedConnection connection_;
    bool clicked_ = false;
};

}  // namespace app
