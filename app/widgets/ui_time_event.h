// UITimeEvent: each time its object is shown it waits `Delay` seconds of game time, then
// raises onClose and hides the object. Hiding it earlier cancels the wait.
#pragma once

#include "engine/core/delayed_calls.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class UITimeEvent : public engine::Component {
public:
    float Delay = 1;
    engine::Signal<> onClose;

    void OnEnable() override;
    void OnDisable() override { wait_.Cancel(); }

    static void DescribeFields(engine::FieldList<UITimeEvent>& f) { f.Add("Delay", &UITimeEvent::Delay); }

private:
    engine::DelayedCall wait_;
};

}  // namespace app
