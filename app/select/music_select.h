// MusicSelect: the song-selection screen. Around the ring it shows the front song's best scores, plays
// its preview, opens the screen's popups (start, unlock, music download, notice) and sends the song
// screen's requests: best scores, unlock, play start. The ring and the start popup reach it through
// RingHost and StartPopupHost; the popups of common bundles are made under `centerParent` the first
// time they are needed.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/popup/popup_depth_stack.h"
#include "app/select/ring_host.h"
#include "app/start/start_popup_host.h"
#include "chart/play_song.h"
#include "content/music_download/music_download.h"
#include "engine/core/liveness.h"
#include "engine/core/result.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/core/vec.h"
#include "engine/core/single_instance.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "online/protocol/packets.h"

namespace content {
class UIMusicDownloadPopup;
class UITotalMusicDownloadPopup;
}  // namespace content

namespace app {

class Scroll_MusicSelect;
class UIStartPopup;
class UIRewardPopup;
class UIUnlockMusicPopup;
class UINoticePopup;
class UIBottomInfo;
class QuestMain;
class ShopMain;
class OptionCoupon;
class UIAdvertisement;
class BundleLoader;
class PictureQueue;
class PreviewSound;
class BestScoreRequests;
class BestScoreSender;

class MusicSelect final : public engine::Component,
                          public engine::SingleInstance<MusicSelect>,
                          public RingHost,
                          public StartPopupHost {
public:
    // What the screen asks of the program; set by the app root.
    struct Hooks {
        // Readies the stage for the settings chosen (its art, its scenes) before the change to it.
        std::function<engine::Status()> prepareStage;
        // An object from a common bundle's template under `parent`; null when it cannot be had.
        std::function<engine::GameObject*(const std::string& bundle, const std::string& asset, engine::GameObject* parent)>
            instantiate;
        // The HTTP settings of the music downloads (the patcher's).
        content::MusicDownloadSettings download;
    };
    static inline Hooks hooks;

    // Scene objects.
    engine::GameObject* ring = nullptr;        // Scroll_MusicSelect
    engine::GameObject* startPopup = nullptr;  // UIStartPopup
    engine::GameObject* bottomInfo = nullptr;  // UIBottomInfo
    engine::GameObject* centerParent = nullptr;
    engine::GameObject* playButton = nullptr;  // OpenStartOptionPopup
    engine::GameObject* backButton = nullptr;  // OnClick_Back
    engine::GameObject* questButton = nullptr; // OnClick_Quest
    engine::GameObject* shopButton = nullptr;  // OnClick_Shop
    engine::GameObject* couponButton = nullptr; // OnClick_Coupon
    engine::GameObject* adsButton = nullptr;   // OnClick_Ads
    // The quest mark: shown while quest rewards wait to be claimed, their count on its Label child "Count".
    engine::GameObject* reddot = nullptr;
    // The bar along the top edge (back, title, play): the engine has no screen anchors, so the screen
    // keeps it at the top and its buttons at the sides of whatever shape the window has.
    engine::GameObject* topBar = nullptr;
    float topBarFromTop = 70;
    float topBarSideInset = 100;

    // Events.
    engine::Signal<> sendPKBestScore;
    engine::Signal<> updateBestScore;

    using ProgressCallback = RingHost::ProgressCallback;
    using DoneCallback = RingHost::DoneCallback;

    MusicSelect();
    ~MusicSelect() override;

    // RingHost and StartPopupHost.
    void SetLoadPV(const std::string& songIndex, PictureCallback callback) override;
    void OpenUnLockMusicPopup(const DB::Song& song) override;
    void OpenUnLockMusicDownLoadPopup(const DB::Song& song, ProgressCallback onProgress, DoneCallback onFinished,
                                      DoneCallback onConfirm) override;
    void OnClickSelectMusic(const DB::Song& song) override;
    Data::PlaySong& CurrentInfo() override { return currentInfo_; }
    void OpenErrorPopup(const std::string& text) override;
    std::string RingChannelIcon() const override;
    int RingChannel() const;
    void StopMoveScroll() override;
    void UpdateLock() override;
    void AddOpenList(UIBasePopup& popup) override;
    void OpenSongFileErrorNotice() override;
    void SetWaitingPopup(bool shown) override;
    void SendPKStartGame() override;

    // The front song's listener: its best scores and its preview.
    void OnChangeSongInfo(int listIndex, int count, const std::string& songIndex);
    void SendPKBestScore(const std::string& songIndex);
    void SendPKUnlockMusic(const DB::Song& song);
    // The screen's start button: the front song as a tap on it would open it.
    void OpenStartOptionPopup();
    // Back: closes the topmost open popup, or else asks whether to quit.
    void OnClick_Back();
    // The quest screen (bundle "questpopup"), made the first time and then reused.
    void OnClick_Quest();
    // The quest mark from the game state's red-dot count.
    void UpdateQuestMark();
    QuestMain* QuestPopup() const { return quest_; }
    // The shop (bundle "shoppopup") on its gold-shoes tab, made the first time and then reused; with the
    // game state's isAlpha 1 the "Next Update" notice instead.
    void OnClick_Shop();
    ShopMain* ShopPopup() const { return shop_; }
    // The coupon form (bundle "coupon") and the reward-ad panel (bundle "ads"), made once and reused.
    void OnClick_Coupon();
    void OnClick_Ads();
    OptionCoupon* CouponPopup() const { return coupon_; }
    UIAdvertisement* AdsPopup() const { return ads_; }
    // Shows the earliest pending reward of the game state (removing it) and, when it closes, the next:
    // the rewards granted elsewhere (a level-up event, say) are shown one after another here.
    void OpenRewardPopup();

    // The first depth a popup opened on the screen's stack takes.
    static constexpr int kStartDepth = 5;

    // Whether a music download runs (the single one or the batch).
    bool IsDownloading() const;
    // Jackets are being loaded or wait (the loading screen stays meanwhile).
    bool IsPictureQueueBusy() const;
    PopupDepthStack& OpenList() { return openList_; }
    Scroll_MusicSelect* Ring() const { return ring_; }
    UIStartPopup* StartPopup() const { return start_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<MusicSelect>& f) {
        f.Add("ring", &MusicSelect::ring);
        f.Add("startPopup", &MusicSelect::startPopup);
        f.Add("bottomInfo", &MusicSelect::bottomInfo);
        f.Add("centerParent", &MusicSelect::centerParent);
        f.Add("playButton", &MusicSelect::playButton);
        f.Add("backButton", &MusicSelect::backButton);
        f.Add("questButton", &MusicSelect::questButton);
        f.Add("shopButton", &MusicSelect::shopButton);
        f.Add("couponButton", &MusicSelect::couponButton);
        f.Add("adsButton", &MusicSelect::adsButton);
        f.Add("reddot", &MusicSelect::reddot);
        f.Add("topBar", &MusicSelect::topBar);
        f.Add("topBarFromTop", &MusicSelect::topBarFromTop);
        f.Add("topBarSideInset", &MusicSelect::topBarSideInset);
        f.Method("OpenStartOptionPopup", &MusicSelect::OpenStartOptionPopup);
        f.Method("OnClick_Back", &MusicSelect::OnClick_Back);
        f.Method("OnClick_Quest", &MusicSelect::OnClick_Quest);
        f.Method("OnClick_Shop", &MusicSelect::OnClick_Shop);
        f.Method("OnClick_Coupon", &MusicSelect::OnClick_Coupon);
        f.Method("OnClick_Ads", &MusicSelect::OnClick_Ads);
    }

private:
    void PlaceTopBar();
    void Send(Data::PROTOCOLDATA kind, const std::string& endpoint, const std::string& body, bool waiting);
    void ReceivePK(const Data::RecvPacket& packet);
    void ReceivePlayStart(const Data::RecvPacket& packet);
    void ReceiveUnlock(const Data::RecvPacket& packet);
    void ReceiveError(const Data::RecvPacket& packet);
    // A popup of a common bundle, made once under centerParent.
    template <class T>
    T* CommonPopup(T*& slot, const char* bundle, const char* asset);
    engine::Routine SingleDownload(std::string song, content::PatchData entry, ProgressCallback onProgress,
                                   DoneCallback onFinished);
    std::vector<std::string> FreeAndUnlockedSongs() const;

    Data::PlaySong currentInfo_;
    PopupDepthStack openList_;
    Scroll_MusicSelect* ring_ = nullptr;
    UIStartPopup* start_ = nullptr;
    UIBottomInfo* bottom_ = nullptr;
    UIUnlockMusicPopup* unlock_ = nullptr;
    UIRewardPopup* reward_ = nullptr;
    UINoticePopup* notice_ = nullptr;
    QuestMain* quest_ = nullptr;
    ShopMain* shop_ = nullptr;
    OptionCoupon* coupon_ = nullptr;
    UIAdvertisement* ads_ = nullptr;
    content::UIMusicDownloadPopup* download_ = nullptr;
    content::UITotalMusicDownloadPopup* totalDownload_ = nullptr;
    std::unique_ptr<content::MusicDownload> downloading_;
    std::unique_ptr<BundleLoader> loader_;
    std::unique_ptr<PictureQueue> pictures_;
    std::unique_ptr<PreviewSound> preview_;
    std::unique_ptr<BestScoreRequests> bestScores_;
    std::unique_ptr<BestScoreSender> bestScoreSender_;
    std::vector<engine::ScopedConnection> connections_;
    bool starting_ = false;
    engine::Vec2 placedFor_{-1, -1};  // the screen size the top bar was placed for
    engine::Liveness liveness_;
};

}  // namespace app
