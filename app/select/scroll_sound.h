// ScrollSound: the click of a card reaching the front of the ring. The ring tells it when its front card
// changes (it knows the front from its angle). Muted while IsNotSound; SetSound() lets it click again
// 0.2 s later, and while the loading screen is up it never clicks.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/delayed_calls.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class ScrollSound final : public engine::Component {
public:
    static constexpr double kSoundDelay = 0.2;

    engine::SharedClip effButton;  // set by code; none: the sound manager's click
    bool IsNotSound = false;

    // A new card is at the front; true when the click was played.
    bool OnFrontCard();
    // Re-enables the click 0.2 s from now (a pending re-enable is dropped).
    void SetSound();
    int Clicks() const { return clicks_; }

    static void DescribeFields(engine::FieldList<ScrollSound>& f) { f.Add("IsNotSound", &ScrollSound::IsNotSound); }

private:
    engine::DelayedCall pending_;
    int clicks_ = 0;
};

}  // namespace app
