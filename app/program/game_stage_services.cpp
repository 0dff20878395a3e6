// The stage's services over the managers of the run.
#include "app/program/game_stage_services.h"

#include <algorithm>

#include "app/frame/scene_mgr.h"
#include "app/program/bundle_content.h"
#include "chart/memory_preference_store.h"
#include "content/asset_bundle_mgr.h"
#include "content/bundle_assets.h"
#include "content/db_mgr.h"
#include "engine/codec/json_record.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "online/game/game_mgr.h"
#include "online/web/common_error.h"
#include "online/web/web_manager.h"

namespace app {
namespace {

using MUSIC_TYPE = content::AssetBundleMgr::MUSIC_TYPE;

// Null stands for both a missing bundle manager and a bundle that did not load, so the callers
// below need only one test.
content::Bundle CommonBundle(const std::string& name) {
    auto* bundles = content::AssetBundleMgr::Ins();
    return bundles ? bundles->LoadAssetBundle(name) : nullptr;
}

// The size test has to come first: the sizes are unsigned, so for "a" against ".ttf" the start 1 -
// 4 would wrap to a huge position and compare would throw.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Play settings and the song before the game state exists (never in a normal run).
Data::PlaySong& NoSong() {
    // Static, so the reference stays valid after the return; callers that get this fallback share
    // the one object.
    static Data::PlaySong song;
    return song;
}

}  // namespace

// Keeps references to `host` and `owner`, so both must outlive this object. Nothing is loaded
// here; libraries, atlases and clips are filled on first use.
GameStageServices::GameStageServices(engine::Host& host, engine::GameObject& owner, std::filesystem::path fontCache)
    : host_(host), owner_(owner), fontCache_(std::move(fontCache)) {}

// Hands `fn` to a routine on `owner_` that waits one frame before calling it. `fn` is a parameter
// of the coroutine, not a capture: parameters are moved into the coroutine's frame, while captures
// would die with the lambda object at the end of this statement, before the routine resumes.
void GameStageServices::Later(std::function<void()> fn) {
    owner_.StartRoutine([](std::function<void()> f) -> engine::Routine {
        // As a named local, the awaitable is not a temporary of the co_await expression, which GCC
        // 12 would destroy twice (see SendPlayEnd).
        auto nextFrame = engine::NextFrame();
        co_await nextFrame;
        f();
    }(std::move(fn)));
}

// The library stays owned by `libraries_`, which never drops an entry, so the pointer is good for
// the life of this object. A bundle that cannot be opened is not remembered: the next call tries
// it, and logs it, again.
const engine::TemplateLibrary* GameStageServices::Templates(const std::string& bundle) {
    if (auto it = libraries_.find(bundle); it != libraries_.end()) return it->second.get();
    auto opened = CommonBundle(bundle);
    if (!opened) {
        engine::LogError("templates: common bundle \"" + bundle + "\" cannot be opened");
        return nullptr;
    }
    auto library = std::make_unique<engine::TemplateLibrary>(host_.registry());
    // Errors do not stop the library from being cached, so they are logged once and whatever did
    // parse can still be found by name.
    for (const auto& error : LoadAllTemplates(*opened, *library)) engine::LogError("templates: " + error);
    return (libraries_[bundle] = std::move(library)).get();
}

bool GameStageServices::LoadAtlases(const std::string& bundle) {
    // Besides saving time, this keeps a bundle's atlases from being added to the host's sprites a
    // second time.
    if (atlasBundles_.count(bundle)) return true;
    auto opened = CommonBundle(bundle);
    if (!opened) {
        engine::LogError("atlases: common bundle \"" + bundle + "\" cannot be opened");
        return false;
    }
    for (const auto& error : AddAllAtlases(*opened, host_.sprites())) engine::LogError("atlases: " + error);
    // Marked only once the bundle has opened, so a missing one is tried again on the next call.
    // Errors of single atlases do not prevent the mark.
    atlasBundles_.insert(bundle);
    return true;
}

// Reads the settings at the time of the call, so it has to run after they are chosen. The results
// of LoadAtlases are ignored: a missing bundle is logged there and the rest still loads. The skin
// index is clamped to 0..4 and shifted by one, so 0 gives "noteskin_1" and 7 gives "noteskin_5".
void GameStageServices::LoadStageArt() {
    const Data::PlaySetting& s = PlaySetting();
    LoadAtlases("ui");
    LoadAtlases("stage");
    // One skin and one pad layout at a time: their sprites share names.
    LoadAtlases("noteskin_" + std::to_string(std::clamp(s.NoteSkin(), 0, 4) + 1));
    // Landscape starts at 1 and portrait at 3, and button type 1 adds one: landscape with type 0
    // gives "newtouch_1", portrait with type 1 gives "newtouch_4".
    const int layout = (s.IsPortraitMode() ? 3 : 1) + (s.BtnType() == 1 ? 1 : 0);
    LoadAtlases("newtouch_" + std::to_string(layout));
    if (fontsLoaded_) return;
    // Set before the attempt, so a missing font bundle is warned about once and not tried again at
    // each stage.
    fontsLoaded_ = true;
    auto* bundles = content::AssetBundleMgr::Ins();
    auto fonts = bundles ? bundles->LoadMusicBundle(MUSIC_TYPE::Font, "f") : nullptr;
    if (!fonts) {
        engine::LogWarning("fonts: bundle \"f\" cannot be opened; the system fonts stand in");
        return;
    }
    for (const std::string& entry : fonts->GetAllAssetNames()) {
        if (!EndsWith(entry, ".ttf") && !EndsWith(entry, ".otf")) continue;
        // Both accepted suffixes are four characters long, so one cut serves either. A longer
        // suffix in the test above would need its own length here.
        const std::string name = entry.substr(0, entry.size() - 4);
        if (auto status = content::RegisterFont(*fonts, name, host_.fonts(), fontCache_); !status)
            engine::LogError("fonts: " + status.error().message);
    }
}

// A failed LoadAtlases does not end the call; only a missing template or a failed instantiation
// gives null. Since both helpers log a bundle they cannot open, a missing one leaves several
// messages, the last naming the template that was wanted.
engine::GameObject* GameStageServices::Instantiate(const std::string& bundle, const std::string& asset,
                                                   engine::GameObject* parent) {
    LoadAtlases(bundle);
    const engine::TemplateLibrary* library = Templates(bundle);
    const engine::Template* t = library ? library->Find(asset) : nullptr;
    if (!t) {
        engine::LogError("common bundle \"" + bundle + "\" has no template \"" + asset + "\"");
        return nullptr;
    }
    auto made = t->Instantiate(host_.world(), parent);
    if (!made) {
        engine::LogError(made.error().message);
        return nullptr;
    }
    return *made;
}

// Goes through both stage templates before failing, so one error can name them all. Scenes found
// before an error stay registered.
engine::Status GameStageServices::RegisterStageScenes() {
    const engine::TemplateLibrary* library = Templates("stage");
    if (!library) return engine::Error{"common bundle \"stage\" cannot be opened"};
    std::string missing;
    for (const char* name : {"MainStage", "MainStage_2"}) {
        const engine::Template* t = library->Find(name);
        if (!t) {
            // The separator is put in front of every name but the first: with both missing this
            // ends as "MainStage, MainStage_2".
            missing += std::string(missing.empty() ? "" : ", ") + name;
            continue;
        }
        host_.world().scene_manager().Register(name, *t);
    }
    if (!missing.empty()) return engine::Error{"common bundle \"stage\": no template " + missing};
    // The scene a broken play shows before the song screen.
    LoadAtlases("stagebreak");
    const engine::TemplateLibrary* breakLibrary = Templates("stagebreak");
    const engine::Template* stageBreak = breakLibrary ? breakLibrary->Find("StageBreak") : nullptr;
    if (!stageBreak) return engine::Error{"common bundle \"stagebreak\": no template StageBreak"};
    host_.world().scene_manager().Register("StageBreak", *stageBreak);
    return {};
}

// Returns the game state's own record, not a copy, so a caller that keeps the reference sees a
// later change of song.
const Data::PlaySong& GameStageServices::PlaySong() const {
    auto* game = online::GameMgr::Ins();
    return game ? game->PlaySongInfo : NoSong();
}

Data::PlaySetting& GameStageServices::PlaySetting() {
    // The store comes first because the settings are built on it; as statics are destroyed in
    // reverse order, it also outlives them. Changes made to this fallback live in memory, apart
    // from the game's settings.
    static Utility::MemoryPreferenceStore memory;
    static Data::PlaySetting none(memory);
    auto* game = online::GameMgr::Ins();
    return game ? game->PlaySettingInfo : none;
}

// An unknown song gives an empty string, which callers cannot tell from a song whose Bpm is empty.
std::string GameStageServices::SongTempo(const std::string& songIndex) const {
    const DB::Song* song = content::DBMgr::Ins().SongTable.Find(songIndex);
    return song ? song->Bpm : std::string();
}

// Looks up the category's rows first, then the row by key. Either one missing gives nullopt, which
// keeps "no such cheer" apart from an effect value of 0.
std::optional<int32_t> GameStageServices::CheerEffectValue(int32_t category, int32_t key) const {
    const auto* rows = content::DBMgr::Ins().CheerTable.Find(category);
    if (!rows) return std::nullopt;
    const DB::Cheer* row = rows->Find(key);
    if (!row) return std::nullopt;
    return row->Effect_Value;
}

std::string GameStageServices::GetString(const std::string& key) const { return content::DBMgr::Ins().GetString(key); }

// The loading itself happens inside this call and may take its time; only the answer is deferred.
// `done` is called on failure too, with null.
void GameStageServices::LoadTemplate(const std::string& bundle, const std::string& asset,
                                     std::function<void(const engine::Template*)> done) {
    LoadAtlases(bundle);
    const engine::TemplateLibrary* library = Templates(bundle);
    const engine::Template* t = library ? library->Find(asset) : nullptr;
    // Logs only when the library exists, because Templates has already reported a bundle that
    // cannot be opened.
    if (library && !t) engine::LogError("templates: common bundle \"" + bundle + "\" has no template \"" + asset + "\"");
    // `t` may be held until the next frame because its library stays in `libraries_`.
    Later([done = std::move(done), t] { done(t); });
}

// Two outcomes must be told apart: nullopt means the bundle could not be opened, an empty vector
// means it opened but gave no readable chart. A single entry that cannot be read is logged and
// left out.
void GameStageServices::LoadChartBundle(const std::string& songIndex,
                                        std::function<void(std::optional<std::vector<stage::ChartAsset>>)> done) {
    std::optional<std::vector<stage::ChartAsset>> assets;
    auto* bundles = content::AssetBundleMgr::Ins();
    auto bundle = bundles ? bundles->LoadMusicBundle(MUSIC_TYPE::Step, songIndex) : nullptr;
    if (!bundle) {
        engine::LogError("charts: the bundle of song \"" + songIndex + "\" cannot be opened");
    } else {
        assets.emplace();
        for (const std::string& name : bundle->GetAllAssetNames()) {
            if (!EndsWith(name, ".bytes")) continue;
            auto bytes = bundle->LoadBytes(name);
            if (!bytes) {
                engine::LogError("charts: " + bytes.error().message);
                continue;
            }
            // The name keeps its ".bytes" suffix, unlike the font names in LoadStageArt.
            assets->push_back({name, std::move(*bytes)});
        }
    }
    // `mutable` lets the call move the charts out; with const captures the same line would copy
    // all their bytes. That empties the capture, so this function is good for one call, which is
    // what Later makes.
    Later([done = std::move(done), assets = std::move(assets)]() mutable { done(std::move(assets)); });
}

// Clips are cached under "bundle/name". A failure is cached as well, as an empty clip, so a
// missing sound is logged once and not tried again, unlike a missing bundle in Templates.
engine::SharedClip GameStageServices::LoadClip(const std::string& bundle, const std::string& name) {
    const std::string key = bundle + "/" + name;
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    engine::SharedClip clip;
    if (auto opened = CommonBundle(bundle)) {
        auto decoded = content::LoadAudioClip(*opened, name);
        if (decoded) clip = std::move(*decoded);
        else engine::LogError("sounds: " + decoded.error().message);
    } else {
        engine::LogError("sounds: common bundle \"" + bundle + "\" cannot be opened");
    }
    return clips_[key] = clip;
}

// The hook decides first; a true answer means the scene manager never hears of the step.
void GameStageServices::ChangeScene(stage::SceneStep step) {
    if (interceptChangeScene && interceptChangeScene(step)) return;
    if (auto* scenes = SceneMgr::Ins()) scenes->ChangeScene(step);
    else engine::LogError("no scene manager for a change of scene");
}

void GameStageServices::SetSideOB(bool show) {
    if (auto* scenes = SceneMgr::Ins()) scenes->SetSideOB(show);
}

// Replaces a callback set earlier. Without a scene manager the callback is dropped and never runs.
void GameStageServices::SetLoadingEnd(std::function<void()> callback) {
    if (auto* scenes = SceneMgr::Ins()) scenes->onLoadingEnd = std::move(callback);
}

void GameStageServices::SetPortraitOrientation(bool portrait) {
    // Only the two orientations of the kind are allowed; the screen turns to one of them at once (on a
    // desktop the window swaps its sides).
    using engine::Orientation;
    using engine::OrientationControl;
    OrientationControl& screen = host_.orientation();
    screen.SetAllowed(portrait ? OrientationControl::Bit(Orientation::kPortrait) | OrientationControl::Bit(Orientation::kPortraitUpsideDown)
                               : OrientationControl::Bit(Orientation::kLandscapeLeft) | OrientationControl::Bit(Orientation::kLandscapeRight));
    screen.SetAutoRotate(true);
}

// Takes its arguments by value because the coroutine still needs them after it is suspended. The
// server's answer is turned into a StageAnswer for `onAnswer`; without a game state or web manager
// the routine ends early and `onAnswer` is not called.
engine::Routine GameStageServices::SendPlayEnd(stage::StageResult result,
                                               std::function<void(const stage::StageAnswer&)> onAnswer) {
    auto* game = online::GameMgr::Ins();
    auto* web = online::WebManager::Ins();
    // Stored before the early return, so LastTapErrors and the hook get this play even when it
    // cannot be sent.
    lastTapErrors_ = result.timing;
    if (onPlayEnd) onPlayEnd(result);
    if (!game || !web) {
        engine::LogError("no game state or web manager to send the result");
        co_return;
    }
    Data::SendResult& r = game->SendResultData;
    // The record belongs to the game state and still holds the previous play; the reset keeps a
    // field not assigned below from carrying over.
    r = Data::SendResult{};
    r.strSongIndex = result.strSongIndex;
    r.nStepLevel = result.nStepLevel;
    r.nStepType = result.nStepType;
    r.nScore = result.nScore;
    r.nPerfect1 = result.nPerfect1;
    r.nPerfect2 = result.nPerfect2;
    r.nGreat = result.nGreat;
    r.nGood = result.nGood;
    r.nBad = result.nBad;
    r.nMiss = result.nMiss;
    r.nMaxCombo = result.nMaxCombo;
    r.Result = result.Result;
    const std::string envelope = online::WebManager::MakePacket(Data::PROTOCOLDATA::PLAY_END, engine::WriteRecord(r));
    // Captures `this`, so the services must still exist when the answer arrives. The hook sees the
    // raw packet before the game state is updated.
    auto receive = [this, onAnswer = std::move(onAnswer)](const Data::RecvPacket& packet) {
        if (onPlayEndAnswer) onPlayEndAnswer(packet);
        stage::StageAnswer answer;
        switch (packet.eDType) {
        case Data::PROTOCOLDATA::PLAY_END:
            // The record is stored before `onAnswer` runs, so the stage can already read the new
            // result from the game state. If it cannot be parsed, the game state keeps its old
            // one, and the answer is still of kind PlayEnd.
            if (auto* g = online::GameMgr::Ins()) {
                if (auto record = engine::ReadRecord<Data::ReceiveResult>(packet.strJson)) g->SetReceiveResultData(*record);
            }
            answer.kind = stage::StageAnswer::Kind::PlayEnd;
            break;
        case Data::PROTOCOLDATA::PLAY_GIVEUP: answer.kind = stage::StageAnswer::Kind::GiveUp; break;
        case Data::PROTOCOLDATA::ERROR: {
            // An error packet that cannot be read falls back to a default Error, so the stage
            // still gets an answer of kind Error.
            const auto error = Data::ReadError(packet).value_or(Data::Error{});
            answer.kind = stage::StageAnswer::Kind::Error;
            answer.errorKey = online::ErrorKey(error.eErrorCode);
            answer.isMaintenance = error.eErrorCode == Data::ERRORCODE::CHECK_MAINTENANCE;
            break;
        }
        default: answer.kind = stage::StageAnswer::Kind::Other; break;
        }
        if (onAnswer) onAnswer(answer);
    };
    // Made before it is awaited: GCC 12 destroys the temporaries of a co_await expression twice.
    engine::Routine send = web->SendJson(envelope, "save_game_result.php", std::move(receive), false);
    co_await std::move(send);
}

// The hook is given only the text: when it handles the popup, `onClose` is discarded without being
// called.
void GameStageServices::OpenErrorPopup(const std::string& text, std::function<void()> onClose) {
    if (interceptErrorPopup && interceptErrorPopup(text)) return;
    if (auto* game = online::GameMgr::Ins()) game->OpenErrorPopup(text, std::move(onClose));
    else engine::LogError("error popup: " + text);
}

void GameStageServices::OpenQuitErrorPopup(const std::string& text) {
    if (interceptErrorPopup && interceptErrorPopup(text)) return;
    if (auto* game = online::GameMgr::Ins()) game->OpenQuitErrorPopup(text);
    else engine::LogError("error popup: " + text);
}

// Without a game state the host is told to quit directly, so the run can still end.
void GameStageServices::QuitGame() {
    if (auto* game = online::GameMgr::Ins()) game->QuitGame();
    else host_.Quit();
}

}  // namespace app
