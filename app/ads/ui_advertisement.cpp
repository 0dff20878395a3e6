// The reward-ad panel: its countdowns, the videos and the reward exchange.
#include "app/ads/ui_advertisement.h"

#include <string>

#include "app/ads/ad_next_free.h"
#include "app/ads/ads_manager.h"
#include "app/ads/remain_time.h"
#include "content/db_mgr.h"
#include "content/quest.h"
#include "engine/codec/json_record.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_group.h"
#include "online/game/game_mgr.h"
#include "online/protocol/answer_records.h"
#include "online/protocol/envelope.h"
#include "online/web/common_error.h"
#include "online/web/web_manager.h"

namespace app {
namespace {

using Data::PROTOCOLDATA;

engine::Button* ButtonOf(engine::GameObject* object) { return object ? object->GetComponent<engine::Button>() : nullptr; }

// Gives a pointer into MyInfo rather than a copy, so AdNextFree::Adopt writes the new time
// straight into the player's record. Null while there is no GameMgr.
online::TimePoint* NextFree(int ad) {
    auto* game = online::GameMgr::Ins();
    if (!game) return nullptr;
    return ad == 0 ? &game->MyInfo.LimitAdsDateTime1 : &game->MyInfo.LimitAdsDateTime2;
}

}  // namespace

void UIAdvertisement::Awake() {
    UIBasePopup::Awake();
    SetIns(this);
    // The paired fields are gathered into arrays here, so that the later code can address an ad by
    // its index, 0 or 1.
    buttons_ = {adsBtn1, adsBtn2};
    texts_ = {adsText1, adsText2};
    keys_ = gameObject().GetComponent<engine::UiFocusGroup>();
}

void UIAdvertisement::Start() {
    // An object that is missing or has no Button is passed over without a log. The connection is
    // kept in connections_ so that OnDestroy can cut it.
    auto connect = [this](engine::GameObject* object, void (UIAdvertisement::*method)()) {
        if (auto* button = ButtonOf(object)) {
            connections_.emplace_back(button->on_click.Connect([this, method] { (this->*method)(); }));
            if (keys_) keys_->AddButton(button);
        }
    };
    connect(adsBtn1, &UIAdvertisement::OnClick_Adv1);
    connect(adsBtn2, &UIAdvertisement::OnClick_Adv2);
    connect(closeButton, &UIAdvertisement::OnClick_Close);
    if (keys_) keys_->set_cancel_button(ButtonOf(closeButton));
    // The manager starts its providers now, so that a video is loaded by the first tap.
    AdsManager::Ensure(world());
    Refresh();
}

void UIAdvertisement::OnDestroy() {
    ClearIns(this);
    // The click connections and the guarded callbacks all refer to this panel, so both are ended
    // before the base class is torn down.
    connections_.clear();
    liveness_.End();
    UIBasePopup::OnDestroy();
}

void UIAdvertisement::Open(bool reopen) {
    UIBasePopup::Open(reopen);
    UpdateFreeADS();
    updateTime = 0;
}

// A true entry means the ad's countdown is being watched. Refresh clears it once the ad is free,
// and OnClickAdv accepts a tap just in that state, so setting both entries also blocks taps until
// the next look.
void UIAdvertisement::UpdateFreeADS() { checkADS_ = {true, true}; }

void UIAdvertisement::Update() {
    // Looks are paced by real time: one at 10.0 s puts the next at 10.5 s. Setting updateTime to 0
    // elsewhere makes the next Update look at once.
    if (clocks().real_time < updateTime) return;
    updateTime = clocks().real_time + kRefreshSeconds;
    Refresh();
}

// Shows either the button or the countdown of each watched ad. An ad found free leaves the watch,
// so later passes skip it and its button stays up until UpdateFreeADS.
void UIAdvertisement::Refresh() {
    auto* game = online::GameMgr::Ins();
    if (!game) return;
    const online::TimePoint now = game->GameTime();
    const auto& strings = content::DBMgr::Ins();
    for (int ad = 0; ad < 2; ++ad) {
        if (!checkADS_[ad]) continue;
        const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(*NextFree(ad) - now);
        // Exactly 0 already counts as free, so RemainTime gets positive times alone; 61,500 ms
        // left would show 1 minute 1 second.
        const bool free = remaining.count() <= 0;
        if (buttons_[ad]) buttons_[ad]->SetActive(free);
        if (texts_[ad]) texts_[ad]->SetActive(!free);
        if (free) {
            checkADS_[ad] = false;
            continue;
        }
        if (auto* label = texts_[ad] ? texts_[ad]->GetComponent<engine::Label>() : nullptr)
            label->set_text(RemainTime::Format(remaining, strings.GetString(std::string(RemainTime::kShortKey)),
                                               strings.GetString(std::string(RemainTime::kLongKey))));
    }
}

void UIAdvertisement::OnClickAdv(int ad) {
    // While the panel watches the ad's countdown, the ad is not free.
    if (checkADS_[ad]) return;
    AdsManager& ads = AdsManager::Ensure(world());
    // AdsManager keeps this action until a video completes, which can be after the panel has gone,
    // so it is guarded by liveness_.
    auto send = liveness_.Guard([this, ad] { Send(ad); });
    if (ad == 0) ads.ShowRewardedAd1(send);
    else ads.ShowRewardedAd2(send);
}

void UIAdvertisement::SendPKADS1() { Send(0); }
void UIAdvertisement::SendPKADS2() { Send(1); }

void UIAdvertisement::Send(int ad) {
    auto* web = online::WebManager::Ins();
    // Chosen before the manager is checked, so that the log can name the endpoint that was not
    // reached.
    const char* endpoint = ad == 0 ? "ads_dia.php" : "ads_pp.php";
    if (!web) {
        engine::LogError(std::string("UIAdvertisement: no web manager for ") + endpoint);
        return;
    }
    const PROTOCOLDATA kind = ad == 0 ? PROTOCOLDATA::GET_ADS_1 : PROTOCOLDATA::GET_ADS_2;
    // The packet's payload is empty: its kind and the endpoint tell the server which ad was
    // watched. The answer, granted or refused, comes back through ReceivePK.
    web->Send(online::WebManager::MakePacket(kind, ""), endpoint,
              liveness_.Guard([this](const Data::RecvPacket& p) { ReceivePK(p); }), true);
}

void UIAdvertisement::ReceivePK(const Data::RecvPacket& packet) {
    switch (packet.eDType) {
    case PROTOCOLDATA::GET_ADS_1: ReceiveFreeAds(0, packet); break;
    case PROTOCOLDATA::GET_ADS_2: ReceiveFreeAds(1, packet); break;
    case PROTOCOLDATA::ERROR: ReceiveError(packet); break;
    default: engine::LogError("UIAdvertisement: an answer of kind " + std::to_string(static_cast<int>(packet.eDType))); break;
    }
}

void UIAdvertisement::ReceiveFreeAds(int ad, const Data::RecvPacket& packet) {
    const auto answer = engine::ReadRecord<Data::ReceiveFreeAds>(packet.strJson);
    auto* game = online::GameMgr::Ins();
    // Nothing is applied unless the answer can be read and a GameMgr exists, so a failure here
    // leaves the reward, the quest count and the next-free time untouched.
    if (!answer || !game) {
        engine::LogError("UIAdvertisement: an unreadable ad reward answer");
        return;
    }
    // The reward and the new time are put in place before openRewardPopup runs, because that
    // callback shows the pending rewards.
    game->SetReward(answer->RewardMainType, "", answer->RewardCount, true, -1);
    game->SetUpdateQeustInfo(DB::Quest::TYPE::ADSCount, 1);
    AdNextFree::Adopt(answer->LimitDate, *NextFree(ad), ad == 0 ? "GET_ADS_1 LimitDate" : "GET_ADS_2 LimitDate");
    // Both ads go back under watch although one time changed; the next look sorts each again into
    // free or counting. If Adopt kept an old time that has passed, the button simply returns.
    UpdateFreeADS();
    updateTime = 0;
    if (openRewardPopup) openRewardPopup();
    // The ad quests may have become claimable: the screen's quest mark follows.
    if (ad == 1 && game->TotalQuestRedDotCount() > 0) game->updateRedDot.Emit();
}

void UIAdvertisement::ReceiveError(const Data::RecvPacket& packet) {
    online::ShowCommonError(packet);
    const auto error = Data::ReadError(packet);
    if (!error) return;
    // Stays -1 for an error that is not about a next-free date; such an error is shown to the
    // player but changes no time and no watch.
    int ad = -1;
    if (error->eErrorCode == Data::ERRORCODE::LimitFreeAdsDate1) ad = 0;
    else if (error->eErrorCode == Data::ERRORCODE::LimitFreeAdsDate2) ad = 1;
    if (ad < 0) return;
    // For these two codes the error's sub-code field carries the next-free date as text, so a
    // refusal corrects the local time the same way a granted reward does.
    AdNextFree::Adopt(error->eErrorCode_sub, *NextFree(ad), ad == 0 ? "error 30 next-free date" : "error 31 next-free date");
    UpdateFreeADS();
    updateTime = 0;
}

}  // namespace app
