/*
 * Plays rewarded videos through one of two providers, picked by IsUseAdType, and holds a single
 * completion action for the request in progress. With the video provider, the event handlers just
 * note what happened in adResult and three flags; Update steps the provider and then acts on those
 * notes, so paying, unsubscribing and reloading happen outside the provider's callbacks. The
 * placement provider reports through one result callback instead, which runs or drops the action
 * directly.
 */
#include "app/ads/ads_manager.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/services/countdown_ads.h"

namespace app {

std::string AdsManager::TestDeviceFor(const Settings& s, bool debugBuild) { return debugBuild ? s.testDevice : ""; }

AdsManager& AdsManager::Ensure(engine::World& world) {
    if (AdsManager* ins = Ins()) return *ins;
    engine::GameObject* holder = world.CreateObject("_AdsManager");
    world.DontDestroyOnLoad(holder);
    return *holder->AddComponent<AdsManager>();
}

void AdsManager::Awake() {
    SetIns(this);
    // Both services are made whatever IsUseAdType says; Start initializes just the one in use.
    video_ = makeVideo ? makeVideo() : std::make_unique<engine::CountdownRewardedVideo>();
    placement_ = makePlacement ? makePlacement() : std::make_unique<engine::CountdownPlacementAd>();
}

void AdsManager::Start() {
    if (IsUseAdType == 1) {
        video_->Initialize(settings.appId);
        LoadRewardedVideo();
    } else {
        placement_->Initialize(settings.gameId);
    }
}

void AdsManager::OnDestroy() {
    // The handlers capture this, so they are taken off the provider before the manager goes.
    if (video_) video_->SetEvents({});
    onReceive_ = nullptr;
    ClearIns(this);
}

void AdsManager::Show(int type, CallBackFunc_Void onReceive) {
    onReceive_ = std::move(onReceive);
    adsType = type;
    adResult = ADRESULT::None;
    if (IsUseAdType == 1) {
        // With no video loaded, the action stays stored while the load runs; the next request
        // replaces it, and a failed load drops it in Update.
        if (video_->IsLoaded()) video_->Show();
        else LoadRewardedVideo();
        return;
    }
    if (!placement_->IsReady(settings.placement)) return;
    if (goWaitingPopup) goWaitingPopup->SetActive(true);
    placement_->Show(settings.placement, [this](engine::PlacementResult result) {
        if (goWaitingPopup) goWaitingPopup->SetActive(false);
        if (result == engine::PlacementResult::Finished) RunOnce();
        else onReceive_ = nullptr;
    });
}

void AdsManager::LoadRewardedVideo() {
#ifdef NDEBUG
    constexpr bool debugBuild = false;
#else
    constexpr bool debugBuild = true;
#endif
    const std::string device = TestDeviceFor(settings, debugBuild);
    if (!device.empty()) engine::LogInfo("AdsManager: the video request registers the test device " + device);
    Subscribe();
    video_->Load(settings.adUnitId);
}

void AdsManager::Subscribe() {
    // A request to unsubscribe left by the previous video must not remove the handlers set below.
    unsubscribe_ = false;
    engine::RewardedVideoService::Events events;
    events.rewarded = [this] {
        unsubscribe_ = true;
        adResult = ADRESULT::Finished;
    };
    events.closed = [this] {
        unsubscribe_ = true;
        closed_ = true;
        reload_ = true;  // the next tap finds a video
    };
    events.failedToLoad = [this](const std::string& error) {
        engine::LogInfo("AdsManager: no rewarded video: " + error);
        adResult = ADRESULT::Failed;
    };
    events.leftApplication = [this] { adResult = ADRESULT::Skipped; };
    video_->SetEvents(std::move(events));
}

void AdsManager::Update() {
    const float dt = static_cast<float>(clocks().delta);
    if (IsUseAdType == 1) {
        video_->Step(dt);
        // The events are replaced only here, never from inside one of them.
        if (unsubscribe_) {
            unsubscribe_ = false;
            video_->SetEvents({});
        }
    } else {
        placement_->Step(dt);
    }
    // Finished is handled before closed_, so a video that raises both in one step still pays:
    // RunOnce takes the action first, and the closed branch then has nothing to drop.
    if (adResult == ADRESULT::Finished) {
        adResult = ADRESULT::None;
        RunOnce();
    } else if (adResult == ADRESULT::Failed || adResult == ADRESULT::Skipped) {
        // Nothing is paid for a video that did not play to its end.
        adResult = ADRESULT::None;
        onReceive_ = nullptr;
    }
    // A video closed before its end pays nothing, not even with a later video's completion.
    if (closed_) {
        closed_ = false;
        onReceive_ = nullptr;
    }
    if (reload_) {
        reload_ = false;
        LoadRewardedVideo();
    }
}

void AdsManager::RunOnce() {
    // The action is moved out and the member emptied before the call, so a second completion finds
    // nothing to run and an action stored during the call is not wiped here.
    CallBackFunc_Void action = std::move(onReceive_);
    onReceive_ = nullptr;
    if (action) action();
}

}  // namespace app
