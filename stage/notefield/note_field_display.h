// The display options of the note field and the base arrows, read from the game's play settings:
// reverse scroll, hidden base arrows, hidden arrows. Without the game's services every option is off.
#pragma once

#include <string>

#include "chart/play_setting.h"
#include "stage/stage_services.h"

namespace stage {

struct NoteFieldDisplay {
    bool reverse = false;
    bool hideBaseArrows = false;
    bool hideArrows = false;

    static NoteFieldDisplay Current() {
        NoteFieldDisplay d;
        StageServices* services = StageServices::Ins();
        if (!services) return d;
        const Utility::BitFlag& f = services->PlaySetting().Function;
        d.reverse = f.Is(Data::PlaySetting::kFunctionReverse);
        d.hideBaseArrows = f.Is(Data::PlaySetting::kFunctionHideBaseArrows);
        d.hideArrows = f.Is(Data::PlaySetting::kFunctionHideArrows);
        return d;
    }

    // The bundle whose atlas "noteskin" holds the arrows of note skin `noteSkin` (0-4; others show
    // the first skin).
    static std::string NoteSkinBundle(int noteSkin) {
        return "noteskin_" + std::to_string(noteSkin >= 0 && noteSkin < kNoteSkins ? noteSkin + 1 : 1);
    }
    static constexpr int kNoteSkins = 5;
};

// Reverse scroll turns the field over about its x axis; lines and bars turn the same way again so
// their graphics stand upright inside it.
inline constexpr float kTurnedOverX = 0, kTurnedOverY = 180, kTurnedOverZ = 180;

}  // namespace stage
