// The song screen's scene and hooks.
#include "app/root/select_road.h"

#include "app/frame/scene_mgr.h"
#include "app/program/game_stage_services.h"
#include "app/program/stage_select_driver.h"
#include "app/select/music_select.h"
#include "app/select/scroll_music_select.h"
#include "engine/render/host.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace app {
namespace {

// The objects the walk of --stage taps, by path from the screen's root.
constexpr const char* kChannelListButton = "MusicSelect/Ring/ChannelIcon";
constexpr const char* kAllChannelButton = "MusicSelect/Ring/ChannelPanel/Channels/Channel0";
constexpr const char* kUnlockPopup = "MusicSelect/Center/UnlockMusicPopup";
constexpr const char* kDownloadPopup = "MusicSelect/Center/MusicDownloadPopup";
constexpr const char* kDownloadOk = "MusicSelect/Center/MusicDownloadPopup/Frame/OK";
constexpr const char* kStartPopup = "MusicSelect/StartPopup";
constexpr const char* kStartButton = "MusicSelect/StartPopup/Frame/Start";
constexpr const char* kChartButton = "MusicSelect/StartPopup/Frame/Charts/Item";
constexpr const char* kChartRow = "MusicSelect/StartPopup/Frame/Charts";

}  // namespace

// The template is looked up before anything is registered or hooked, so a failed load returns with
// the scene manager and the hooks as they were. `services` and `world` are used without a null
// check; `scenes` may be null.
engine::Status RegisterSelectScene(const SelectRoadParts& parts) {
    GameStageServices* services = parts.services;
    services->LoadAtlases("ui");
    services->LoadAtlases("select");
    const engine::TemplateLibrary* library = services->Templates("select");
    const engine::Template* scene = library ? library->Find("SelectMusic") : nullptr;
    if (!scene) return engine::Error{"the song screen (template SelectMusic of bundle \"select\") did not load"};
    parts.world->scene_manager().Register("SelectMusic", *scene);

    // The hooks are static and keep the bare `services` pointer, so they must be cleared before
    // the services are destroyed.
    MusicSelect::hooks.instantiate = [services](const std::string& bundle, const std::string& asset, engine::GameObject* parent) {
        return services->Instantiate(bundle, asset, parent);
    };
    // Runs when the screen calls the hook, not at registration: the stage's art is loaded first,
    // then its scenes are registered, and that registration's status is what the screen gets back.
    MusicSelect::hooks.prepareStage = [services]() -> engine::Status {
        services->LoadStageArt();
        return services->RegisterStageScenes();
    };
    MusicSelect::hooks.download.http = parts.http;
    // The screen is looked up on each call, so the queue counts as not busy while no song screen
    // exists.
    if (parts.scenes)
        parts.scenes->hooks.isPictureQueueBusy = [] { return MusicSelect::Ins() && MusicSelect::Ins()->IsPictureQueueBusy(); };
    return {};
}

// Assigning a fresh value drops all the screen's hooks at once, and with them the captured
// services pointer.
void ClearSelectScene() { MusicSelect::hooks = {}; }

// The driver is a component on a child of `parent`, and the callbacks set here are its only view
// of the screen. They look the screen's objects up on each call because a scene change can replace
// them. The input sink keeps a pointer to `host`, which must therefore outlive the driver.
void WalkSongScreen(engine::Host& host, engine::GameObject& parent, const StageRequest& request,
                    std::function<void(const std::string&)> fail) {
    auto* driver = host.world().CreateObject("_StageSelectDriver", &parent)->AddComponent<StageSelectDriver>();
    driver->request = request;
    driver->fail = std::move(fail);
    engine::Host* h = &host;
    driver->sink = [h](const engine::InputEvent& e) { h->QueueInput(e); };
    StageSelectDriver::Screen& s = driver->screen;
    // The loading must be over, the step must be the song screen's, and both the ring and the
    // screen must exist; any one alone could hold too early.
    s.ready = [] {
        auto* scenes = SceneMgr::Ins();
        return scenes && !scenes->IsLoading() && scenes->CurrentSceneStep() == stage::SceneStep::SelectMusic &&
               Scroll_MusicSelect::Ins() && MusicSelect::Ins();
    };
    // A missing ring is not at rest, so the walk cannot take an absent screen for a settled one.
    s.ringAtRest = [] { return Scroll_MusicSelect::Ins() && !Scroll_MusicSelect::Ins()->IsMoving(); };
    s.frontSong = []() -> std::optional<std::string> {
        auto* ring = Scroll_MusicSelect::Ins();
        return ring ? ring->Ring().CurrentSongIndex() : std::nullopt;
    };
    // -1 means there is no ring; otherwise this is the channel's enum value as a number.
    s.channel = [] { return Scroll_MusicSelect::Ins() ? static_cast<int>(Scroll_MusicSelect::Ins()->CurrentChannel()) : -1; };
    // Compares exact names with what the ring lists at the moment of the call, so the result can
    // change when the list does.
    s.listed = [](const std::string& song) {
        auto* ring = Scroll_MusicSelect::Ins();
        if (!ring) return false;
        for (const auto& entry : ring->Ring().SongList())
            if (entry.SongName == song) return true;
        return false;
    };
    s.downloading = [] { return MusicSelect::Ins() && MusicSelect::Ins()->IsDownloading(); };
    s.channelListButton = kChannelListButton;
    s.allChannelButton = kAllChannelButton;
    s.unlockPopup = kUnlockPopup;
    s.downloadPopup = kDownloadPopup;
    s.downloadOk = kDownloadOk;
    s.startPopup = kStartPopup;
    s.startButton = kStartButton;
    s.chartRow = kChartRow;
    // The place is appended to the path as it is: place 2 gives
    // "MusicSelect/StartPopup/Frame/Charts/Item2".
    s.chartButton = [](int place) { return std::string(kChartButton) + std::to_string(place); };
}

}  // namespace app
