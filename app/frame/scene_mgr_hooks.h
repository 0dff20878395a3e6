// What the scene manager asks of the rest of the game, set by the app when it puts the managers
// together: the stored attendance days, the player's country, the portrait setting, the chosen song,
// the song screen's picture queue, the animated buttons' subscribers and the targets' preparations.
// What is left unset comes from the game state (GameMgr: its preference store, country, portrait
// setting and chosen song) and the stage manager (its PrevLoad) when they exist; else it is absent.
#pragma once

#include <functional>
#include <string>

#include "engine/core/routine.h"
#include "base/preference_store.h"

namespace app {

struct SceneMgrHooks {
    // Holds "DailyCheckDay" and "ShowDailyCheckDay".
    base::PreferenceStore* preferences = nullptr;
    // The player's COUNTRY (Kor 0, Eng 1, Jap 2, Spa 3): the bit of a loading row's Destination.
    std::function<int()> country;
    std::function<bool()> isPortrait;
    // The index of the chosen song (PlaySong.Index).
    std::function<std::string()> playSongIndex;
    std::function<bool()> isPictureQueueBusy;
    // Drops the animation subscribers (default: AnimationMgr.Clear).
    std::function<void()> clearAnimations;
    // The login scene's version check and intro, run while "Loading" holds a change to Login.
    std::function<engine::Routine()> loginStartPatch;
    // The stage manager's preparation (PrevLoad) of a stage target; an empty routine (or an unset hook)
    // when the loaded stage has no stage manager.
    std::function<engine::Routine()> prepareStage;
};

}  // namespace app
