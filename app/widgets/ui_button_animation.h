// UIButtonAnimation: drives the animator of a button (`animator`, default this object's) with the
// triggers "IsClick" on a click and "IsInit" when shown; SetTrigger passes any other.
#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {
class GameObject;
}

namespace app {

class UIButtonAnimation : public engine::Component {
public:
    engine::GameObject* animator = nullptr;
    std::string lastTrigger;  // the last trigger set, for tests and the gallery

    void Start() override;
    void OnEnable() override { SetTrigger("IsInit"); }
    void SetTrigger(const std::string& name);
    void OnClick() { SetTrigger("IsClick"); }

    static void DescribeFields(engine::FieldList<UIButtonAnimation>& f) {
        f.Add("animator", &UIButtonAnimation::animator);
        f.Method("OnClick", &UIButtonAnimation::OnClick);
    }

private:
    engine::ScopedConnection click_;
};

}  // namespace app
