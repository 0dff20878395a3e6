// What the stage needs of the rest of the game: the chosen song and the play settings, the tables and
// strings, the bundles, the scene manager, the web manager and the error popup. The app implements it
// (over GameMgr, DBMgr, AssetBundleMgr, SceneMgr and WebManager) and sets it before a stage scene
// loads; tests set a stand-in. Nothing here knows how the answers are made.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chart/play_setting.h"
#include "chart/play_song.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/routine.h"
#include "engine/core/single_instance.h"
#include "engine/scene/template.h"
#include "stage/timing_errors.h"

namespace stage {

// The scene steps (scene names are the step names).
enum class SceneStep : int32_t {
    None = 0, Logo = 1, Login = 2, DailyCheck = 3, SelectMusic = 4, MainStage = 5, Result = 6, Loading = 7,
    StageBreak = 8, MainStage_2 = 9
};

// The result of a play as the stage reports it: the PLAY_END request body, and the taps' timing
// errors for the result screen, which stay on the device.
struct StageResult {
    std::string strSongIndex;
    int32_t nStepLevel = 0, nStepType = 0, nScore = 0;
    int32_t nPerfect1 = 0, nPerfect2 = 0, nGreat = 0, nGood = 0, nBad = 0, nMiss = 0;
    int32_t nMaxCombo = 0;
    int32_t Result = 0;  // 1 cleared, 0 broken
    TimingErrors timing;  // not part of the request
};

// The server's answer to a result, as far as the stage acts on it. The answer record itself has been
// handed to the game state by then.
struct StageAnswer {
    enum class Kind { PlayEnd, GiveUp, Error, Other };
    Kind kind = Kind::Other;
    std::string errorKey;        // for Error: "Error." + the code's name (or its digits)
    bool isMaintenance = false;  // for Error: the code is CHECK_MAINTENANCE; dismissal quits
};

// One asset of a song's chart bundle.
struct ChartAsset {
    std::string name;  // the path inside the bundle, as stored (may hold backslashes)
    std::vector<uint8_t> bytes;
};

class StageServices : public engine::SingleInstance<StageServices> {
public:
    virtual ~StageServices() = default;

    // Game state.
    virtual const Data::PlaySong& PlaySong() const = 0;
    virtual Data::PlaySetting& PlaySetting() = 0;

    // Tables and strings: the song table's tempo text ("" for a song it lacks), the effect value of
    // the cheer row of `category` and `key` (none when there is no such row), the string table.
    virtual std::string SongTempo(const std::string& songIndex) const = 0;
    virtual std::optional<int32_t> CheerEffectValue(int32_t category, int32_t key) const = 0;
    virtual std::string GetString(const std::string& key) const = 0;

    // Bundles. `done` runs on the main thread, later (never inside the call), with null / none when the
    // bundle or the asset is missing.
    virtual void LoadTemplate(const std::string& bundle, const std::string& asset,
                              std::function<void(const engine::Template*)> done) = 0;
    // Every asset of the song's chart bundle (music bundle kind Step), in the bundle's order.
    virtual void LoadChartBundle(const std::string& songIndex,
                                 std::function<void(std::optional<std::vector<ChartAsset>>)> done) = 0;
    // A clip of a common bundle ("stage" holds the judgement sounds, the countdown tick and the
    // stage-break jingle), loaded once; null when missing.
    virtual engine::SharedClip LoadClip(const std::string& bundle, const std::string& name) = 0;

    // Scene manager.
    virtual void ChangeScene(SceneStep step) = 0;
    virtual void SetSideOB(bool show) = 0;
    // Told once when the loading screen of the running scene change has gone; null removes it.
    virtual void SetLoadingEnd(std::function<void()> callback) = 0;
    // Allowed orientations: the two portrait ones, or the two landscape ones.
    virtual void SetPortraitOrientation(bool portrait) = 0;

    // Web manager: sends the result as PLAY_END without the waiting popup; `onAnswer` runs when an
    // answer arrived (a failed transfer shows the error popup, whose dismissal sends it again). The
    // routine ends when the first attempt ended.
    virtual engine::Routine SendPlayEnd(StageResult result, std::function<void(const StageAnswer&)> onAnswer) = 0;
    // The taps' timing errors of the last result sent (none before the first), for the result screen.
    virtual TimingErrors LastTapErrors() const { return {}; }

    // Error popup (the text is looked up in the string table) and quitting.
    virtual void OpenErrorPopup(const std::string& text, std::function<void()> onClose) = 0;
    // An error whose dismissal quits the game (maintenance); it goes before every message still
    // waiting. Quits also when the stage has gone by the time the popup is closed.
    virtual void OpenQuitErrorPopup(const std::string& text) {
        OpenErrorPopup(text, [] {
            if (auto* current = Ins()) current->QuitGame();
        });
    }
    virtual void QuitGame() = 0;
};

}  // namespace stage
