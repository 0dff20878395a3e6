// MyPlaySound: plays `clip` through the sound manager's effect channel when its trigger happens and the
// component is enabled (and its object's button, if any, is enabled). `trigger`: 0 click, 1 pointer
// over, 2 pointer out, 3 press, 4 release, 5 custom (Play() only), 6 when shown (the default), 7 when
// hidden. When the sound manager is not there yet, it tries once more 0.01 s later.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class MyPlaySound : public engine::Component {
public:
    enum class Trigger : int { OnClick, OnMouseOver, OnMouseOut, OnPress, OnRelease, Custom, OnEnable, OnDisable };

    engine::SharedClip clip;  // set by code
    int trigger = static_cast<int>(Trigger::OnEnable);
    int played = 0;  // how many times it played (or tried to), for tests

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Plays now, whatever the trigger.
    void Play();

    static void DescribeFields(engine::FieldList<MyPlaySound>& f) {
        f.Add("trigger", &MyPlaySound::trigger);
        f.Method("Play", &MyPlaySound::Play);
    }

private:
    void On(Trigger t);
    bool ButtonAllows() const;
    std::vector<engine::ScopedConnection> hooks_;
    engine::DelayedCall retry_;
};

}  // namespace app
