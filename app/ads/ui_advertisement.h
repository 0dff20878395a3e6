// UIAdvertisement: the reward-ad panel (bundle "ads", template "AdsPanel"), a popup over the song
// screen with the two free ads. Each ad shows its button once its next-free time (MyInfo, server time)
// has passed, and a countdown ("RemainTime …") in its place until then; the panel looks at most every
// 0.5 s. A tap on a free ad shows a rewarded video (AdsManager); a video watched to its end asks the
// server for the reward (GET_ADS_1 to ads_dia.php, GET_ADS_2 to ads_pp.php). The answer grants the
// reward, counts the ad quests, adopts the ad's new next-free time and shows the reward; a refusal
// because the ad is not free yet (30, 31) adopts the server's next-free time.
//
// Keys: the arrows move between the free ads and the close button, Enter watches, Escape closes.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "app/popup/ui_base_popup.h"
#include "engine/core/liveness.h"
#include "engine/core/signal.h"
#include "engine/core/single_instance.h"
#include "online/protocol/packets.h"

namespace engine {
class UiFocusGroup;
}

namespace app {

class UIAdvertisement final : public UIBasePopup, public engine::SingleInstance<UIAdvertisement> {
public:
    static constexpr double kRefreshSeconds = 0.5;

    // Shows the panel and looks at both ads at once.
    void Open(bool reopen) override;
    void OnClick_Adv1() { OnClickAdv(0); }
    void OnClick_Adv2() { OnClickAdv(1); }
    void OnClick_Close() { Close(); }
    // Both ads are looked at again (after their next-free times changed).
    void UpdateFreeADS();
    void SendPKADS1();
    void SendPKADS2();
    void ReceivePK(const Data::RecvPacket& packet);

    bool checkADS(int ad) const { return checkADS_[ad]; }
    // Set by the screen that opens the panel: shows the pending rewards (the reward chain).
    std::function<void()> openRewardPopup;

    engine::GameObject* adsBtn1 = nullptr;  // `AdsBtns`: Buttons
    engine::GameObject* adsBtn2 = nullptr;
    engine::GameObject* adsText1 = nullptr;  // `AdsText`: Labels
    engine::GameObject* adsText2 = nullptr;
    engine::GameObject* closeButton = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<UIAdvertisement>& f) {
        f.Add("adsBtn1", &UIAdvertisement::adsBtn1);
        f.Add("adsBtn2", &UIAdvertisement::adsBtn2);
        f.Add("adsText1", &UIAdvertisement::adsText1);
        f.Add("adsText2", &UIAdvertisement::adsText2);
        f.Add("closeButton", &UIAdvertisement::closeButton);
        f.Method("OnClick_Adv1", &UIAdvertisement::OnClick_Adv1);
        f.Method("OnClick_Adv2", &UIAdvertisement::OnClick_Adv2);
        f.Method("OnClick_Close", &UIAdvertisement::OnClick_Close);
    }

private:
    void OnClickAdv(int ad);
    void Refresh();
    void Send(int ad);
    void ReceiveFreeAds(int ad, const Data::RecvPacket& packet);
    void ReceiveError(const Data::RecvPacket& packet);

    std::array<engine::GameObject*, 2> buttons_{};
    std::array<engine::GameObject*, 2> texts_{};
    std::array<bool, 2> checkADS_{true, true};
    double updateTime = 0;
    engine::UiFocusGroup* keys_ = nullptr;
    std::vector<engine::ScopedConnection> connections_;
    engine::Liveness liveness_;
};

}  // namespace app
