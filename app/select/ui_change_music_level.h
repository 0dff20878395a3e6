// UIChangeMusicLevel: a button of the level panel (0 = all levels, 1 … 30). It shows its level's icon and
// shows pressed while its level is the ring's; a tap changes the ring's level filter.
#pragma once

#include "engine/core/delayed_calls.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class UIChangeMusicLevel final : public engine::Component {
public:
    static constexpr double kRetrySeconds = 0.1;

    int Level = 0;

    void Set(int level);
    void OnClick();
    bool IsPressed() const;

    void Start() override;

    static void DescribeFields(engine::FieldList<UIChangeMusicLevel>& f) {
        f.Add("Level", &UIChangeMusicLevel::Level);
        f.Method("OnClick", &UIChangeMusicLevel::OnClick);
    }

private:
    void Join();
    void ShowIcon();
    void ShowPressed(int level);

    bool joined_ = false;
    engine::DelayedCall retry_;
    engine::ScopedConnection changed_, click_;
};

}  // namespace app
