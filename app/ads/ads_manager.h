// AdsManager: the run's one driver of the rewarded-video services (made on first use on a
// persistent object "_AdsManager"). ShowRewardedAd1/2 store the action to run once a video of that ad
// is watched to its end and show a video: provider 1 (the default) shows a loaded video, or loads one
// and shows nothing now (the player taps again); provider 0 shows its ready placement. A skipped,
// failed or closed-early video runs nothing. The action of a completed video runs once and is
// forgotten, however many completions the provider reports.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/single_instance.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "engine/services/rewarded_ads.h"

namespace engine {
class World;
}

namespace app {

// The providers' ids. Their values belong to the deployment, not to the game.
struct AdsSettings {
    std::string appId = "desktop-app";
    std::string adUnitId = "desktop-rewarded";
    std::string gameId = "desktop-game";
    std::string placement = "rewardedVideo";
    std::string testDevice;  // registered with video requests of debug builds only
};

class AdsManager final : public engine::Component, public engine::SingleInstance<AdsManager> {
public:
    using CallBackFunc_Void = std::function<void()>;
    enum class ADRESULT { None = 0, Finished = 1, Skipped = 2, Failed = 3 };

    using Settings = AdsSettings;
    // The test device a video request registers: none in a release build.
    static std::string TestDeviceFor(const Settings& settings, bool debugBuild);

    // The services; by default the desktop stand-ins. Set before the manager is first made (a phone
    // build, a test).
    static inline std::function<std::unique_ptr<engine::RewardedVideoService>()> makeVideo;
    static inline std::function<std::unique_ptr<engine::PlacementAdService>()> makePlacement;
    static inline Settings settings;

    // The run's manager, made in `world` on first use.
    static AdsManager& Ensure(engine::World& world);

    int IsUseAdType = 1;  // 1: the video provider, 0: the placement provider
    int adsType = 0;      // 0: ad 1, 1: ad 2
    ADRESULT adResult = ADRESULT::None;
    engine::GameObject* goWaitingPopup = nullptr;  // shown while a placement video plays

    void ShowRewardedAd1(CallBackFunc_Void onReceive) { Show(0, std::move(onReceive)); }
    void ShowRewardedAd2(CallBackFunc_Void onReceive) { Show(1, std::move(onReceive)); }
    // Whether a completion action waits for its video.
    bool HasPending() const { return static_cast<bool>(onReceive_); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<AdsManager>& f) {
        f.Add("IsUseAdType", &AdsManager::IsUseAdType);
        f.Add("goWaitingPopup", &AdsManager::goWaitingPopup);
    }

private:
    void Show(int type, CallBackFunc_Void onReceive);
    void LoadRewardedVideo();
    void Subscribe();
    void RunOnce();

    std::unique_ptr<engine::RewardedVideoService> video_;
    std::unique_ptr<engine::PlacementAdService> placement_;
    CallBackFunc_Void onReceive_;
    bool unsubscribe_ = false;  // the events end after the provider's step that raised them
    bool closed_ = false;
    bool reload_ = false;
};

}  // namespace app
