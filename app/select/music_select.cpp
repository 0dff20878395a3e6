// The song-selection screen.
#include "app/select/music_select.h"

#include <filesystem>

#include "app/frame/scene_mgr.h"
#include "app/popup/ui_exit_popup.h"
#include "app/popup/ui_notice_popup.h"
#include "app/popup/ui_reward_popup.h"
#include "app/popup/ui_unlock_music_popup.h"
#include "app/ads/ui_advertisement.h"
#include "app/coupon/option_coupon.h"
#include "app/quest/quest_main.h"
#include "app/shop/shop_main.h"
#include "app/select/best_score_requests.h"
#include "app/select/best_score_sender.h"
#include "app/select/bottom_info_rules.h"
#include "app/select/bundle_loader.h"
#include "app/select/music_bundle_file.h"
#include "app/select/picture_queue.h"
#include "app/select/preview_sound.h"
#include "app/select/scroll_item_music_select.h"
#include "app/select/scroll_music_select.h"
#include "app/select/ui_bottom_info.h"
#include "app/start/ui_start_popup.h"
#include "content/asset_bundle_mgr.h"
#include "content/db_mgr.h"
#include "content/music_download/missing_music.h"
#include "content/music_download/music_download_request.h"
#include "content/music_download/ui_music_download_popup.h"
#include "content/music_download/ui_total_music_download_popup.h"
#include "content/patch/patch_system.h"
#include "engine/codec/json_record.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "online/game/game_mgr.h"
#include "online/web/common_error.h"
#include "online/web/web_manager.h"
#include "stage/stage_services.h"

namespace app {
namespace {

using Data::PROTOCOLDATA;
namespace fs = std::filesystem;

std::string Text(const std::string& key) { return content::DBMgr::Ins().GetString(key); }

// The top bar's shop button: its x, the room it needs from the play button's centre, and how far under
// the play button it goes when there is not that room.
constexpr float kShopX = 250, kShopFromPlay = 170, kShopBelow = 110;

}  // namespace

MusicSelect::MusicSelect() = default;
MusicSelect::~MusicSelect() = default;

// Builds the helpers and looks up the scene's components, leaving the work that needs the game
// state to Start. The loader is made first because the picture queue and the preview take a
// reference to it, and the best score requests come before the sender that is built on them.
void MusicSelect::Awake() {
    SetIns(this);
    loader_ = std::make_unique<BundleLoader>();
    pictures_ = std::make_unique<PictureQueue>(*loader_);
    PreviewSound::Hooks previewHooks;
    previewHooks.isLoading = [] { return SceneMgr::Ins() && SceneMgr::Ins()->IsLoading(); };
    // shop_ stays null until the shop is first opened, so the hook tests the pointer each time it
    // is asked.
    previewHooks.shopOpen = [this] { return shop_ && shop_->IsOpen(); };
    preview_ = std::make_unique<PreviewSound>(*loader_, previewHooks);
    bestScores_ = std::make_unique<BestScoreRequests>([](const std::string& song) { return BestScoreSender::IsKnown(song); });
    bestScoreSender_ = std::make_unique<BestScoreSender>(*bestScores_);
    bestScoreSender_->onError = [](const Data::RecvPacket& packet) { online::ShowCommonError(packet); };
    ring_ = ring ? ring->GetComponent<Scroll_MusicSelect>() : nullptr;
    start_ = startPopup ? startPopup->GetComponent<UIStartPopup>() : nullptr;
    bottom_ = bottomInfo ? bottomInfo->GetComponent<UIBottomInfo>() : nullptr;
    // Joins a button's click to a method of this screen. An object that is null or has no Button
    // is skipped without a message, so a scene may leave buttons out. The connections are kept so
    // that OnDestroy can drop them.
    auto connect = [this](engine::GameObject* object, void (MusicSelect::*method)()) {
        if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr)
            connections_.emplace_back(button->on_click.Connect([this, method] { (this->*method)(); }));
    };
    connect(playButton, &MusicSelect::OpenStartOptionPopup);
    connect(backButton, &MusicSelect::OnClick_Back);
    connect(questButton, &MusicSelect::OnClick_Quest);
    connect(shopButton, &MusicSelect::OnClick_Shop);
    connect(couponButton, &MusicSelect::OnClick_Coupon);
    connect(adsButton, &MusicSelect::OnClick_Ads);
    if (ring_) ring_->host = this;
    if (start_) start_->host = this;
    if (!ring_) engine::LogError("MusicSelect: the scene has no ring (Scroll_MusicSelect)");
    if (!start_) engine::LogError("MusicSelect: the scene has no start popup (UIStartPopup)");
}

void MusicSelect::Start() {
    auto* game = online::GameMgr::Ins();
    // The start popup is switched off here, after Awake has fetched its component and set its
    // host.
    if (start_) start_->gameObject().SetActive(false);
    openList_ = PopupDepthStack{};
    openList_.nextDepth = kStartDepth;
    // A copy of the song last handed to the game. The ring's onChangeSongInfo later replaces its
    // Index, and SendPKStartGame writes the copy back.
    if (game) currentInfo_ = game->PlaySongInfo;
    if (ring_) {
        connections_.emplace_back(ring_->onChangeSongInfo.Connect(
            [this](int listIndex, int count, const std::string& song) { OnChangeSongInfo(listIndex, count, song); }));
        // The preview fades only if the ring really moves at the time of the signal. A change of
        // channel or level stops it at once instead.
        connections_.emplace_back(ring_->onStartMove.Connect([this] {
            if (ring_->IsMoving()) preview_->FadeOut();
        }));
        connections_.emplace_back(ring_->onSelectChangeChannel.Connect([this](int) { preview_->Stop(); }));
        connections_.emplace_back(ring_->onSelectChangeLevel.Connect([this](int) { preview_->Stop(); }));
    }
    if (game) connections_.emplace_back(game->updateRedDot.Connect([this] { UpdateQuestMark(); }));
    UpdateQuestMark();
    // The rewards granted since the screen was last shown.
    OpenRewardPopup();
    // The panel needs both the best score signals and the ring's updateSongInfo, so without a ring
    // it is not connected. It asks for the song index through a function and so reads the current
    // one, not the one at Start.
    if (bottom_ && ring_) {
        bottom_->currentSongIndex = [this] { return currentInfo_.Index; };
        bottom_->Listen(bestScores_->sendPKBestScore, bestScores_->updateBestScore, ring_->updateSongInfo);
    }
}

// Lays out the top bar for the current window. Update calls it each frame, and it returns early
// while the screen size equals the one last placed for, so a resize is picked up without a resize
// event.
void MusicSelect::PlaceTopBar() {
    const engine::Vec2 screen = world().screen_size();
    if (!topBar || (screen.x == placedFor_.x && screen.y == placedFor_.y)) return;
    placedFor_ = screen;
    const engine::Vec2 view = UiViewSize(screen);
    const float z = topBar->transform().localPosition().z;
    topBar->transform().set_localPosition({0, view.y / 2 - topBarFromTop, z});
    // Puts a button's centre at the inset plus half of `width` from the left (-1) or right (+1)
    // edge. `width` also serves as an offset: 240 for the quest button puts it 120 further in than
    // the back button, which passes 0.
    auto side = [&](engine::GameObject* button, float sign, float width) {
        if (!button) return;
        engine::Vec3 p = button->transform().localPosition();
        p.x = sign * (view.x / 2 - topBarSideInset - width / 2);
        button->transform().set_localPosition(p);
    };
    side(backButton, -1, 0);
    side(playButton, +1, 120);
    side(questButton, -1, 240);  // beside the back button
    // The shop at its place between the title and the play button, or under the play button where the
    // bar is too narrow for both.
    if (shopButton && playButton) {
        // This reads the x that side() has just given the play button, so the shop must be placed
        // after it. With playX 500, 500 - 170 = 330 reaches 250 and the shop stays at x 250 in the
        // bar; with playX 300 the 130 left is too little, and it goes to x 300, 110 lower.
        const float playX = playButton->transform().localPosition().x;
        const bool room = playX - kShopFromPlay >= kShopX;
        engine::Vec3 p = shopButton->transform().localPosition();
        p.x = room ? kShopX : playX;
        p.y = room ? 0 : -kShopBelow;
        shopButton->transform().set_localPosition(p);
    }
    // Coupon and ads beside the quest button, or, where the title leaves no room (an upright
    // window), in a second row under the back and quest buttons.
    const bool wide = view.x >= 1200;
    // Half of each number is the step in from the inset: 230 and 340 in a wide view. In a narrow
    // one 0 and 240 repeat the columns of the back and quest buttons, and the loop below moves
    // both down by 115.
    side(couponButton, -1, wide ? 460 : 0);
    side(adsButton, -1, wide ? 680 : 240);
    for (engine::GameObject* b : {couponButton, adsButton})
        if (b) b->transform().set_localPosition({b->transform().localPosition().x, wide ? 0.f : -115.f, b->transform().localPosition().z});
}

void MusicSelect::Update() {
    PlaceTopBar();
    // The loader is polled ahead of the picture queue and the preview, which both load through it.
    loader_->Poll();
    pictures_->Update();
    preview_->Update(static_cast<float>(clocks().delta));
}

// Drops the signal connections before the helpers are emptied, so no button or ring signal calls
// into a screen being torn down. The pointers are tested because downloading_ exists only after a
// single download was started.
void MusicSelect::OnDestroy() {
    ClearIns(this);
    connections_.clear();
    if (downloading_) downloading_->Cancel();
    if (pictures_) pictures_->Clear();
    if (preview_) preview_->Clear();
    // Rewards still waiting in the game's list are discarded with the screen and will not be shown
    // on the next visit.
    if (auto* game = online::GameMgr::Ins()) game->RewardInfo.clear();
}

void MusicSelect::OnChangeSongInfo(int, int, const std::string& songIndex) {
    engine::LogInfo("!!! OnChangeSongInfo");
    // The index is stored before the score request and the preview start, because the bottom panel
    // reads it through currentSongIndex and must find the new song if either of them raises a
    // signal.
    currentInfo_.Index = songIndex;
    SendPKBestScore(songIndex);
    preview_->OnChangeSong(songIndex);
}

void MusicSelect::SendPKBestScore(const std::string& songIndex) { bestScores_->SendPKBestScore(songIndex); }

void MusicSelect::SetLoadPV(const std::string& songIndex, PictureCallback callback) {
    engine::LogInfo("!!! SetLoadPV 2 ResourceName = " + songIndex);
    pictures_->SetLoadPVPicture(songIndex, std::move(callback));
}

// Also answers before Awake has made the queue: no queue counts as not busy.
bool MusicSelect::IsPictureQueueBusy() const { return pictures_ && pictures_->IsBusy(); }

// Creates a popup on first use and keeps it in `slot`, whose type picks the component to look for.
// Later calls return the same popup. Callers must test for null, which comes back when there is no
// instantiate hook, the hook makes nothing, or the object lacks the component.
template <class T>
T* MusicSelect::CommonPopup(T*& slot, const char* bundle, const char* asset) {
    if (slot) return slot;
    engine::GameObject* parent = centerParent ? centerParent : &gameObject();
    engine::GameObject* made = hooks.instantiate ? hooks.instantiate(bundle, asset, parent) : nullptr;
    if (!made) {
        engine::LogError(std::string("MusicSelect: no ") + asset + " (bundle \"" + bundle + "\")");
        return nullptr;
    }
    // The new object is hidden until the caller has set its callbacks and calls Open.
    made->SetActive(false);
    slot = made->GetComponent<T>();
    if (!slot) engine::LogError(std::string("MusicSelect: the template ") + bundle + "/" + asset + " has no popup");
    engine::LogInfo(std::string("MusicSelect: ") + asset + " ready");
    return slot;
}

void MusicSelect::OpenErrorPopup(const std::string& text) {
    engine::LogInfo("MusicSelect::OpenErrorPopup : " + text);
    if (auto* game = online::GameMgr::Ins()) game->OpenErrorPopup(text);
}

// Without a ring the result is 0, the value of AllTune, which matches the icon that
// RingChannelIcon falls back to.
int MusicSelect::RingChannel() const { return ring_ ? static_cast<int>(ring_->CurrentChannel()) : 0; }

std::string MusicSelect::RingChannelIcon() const {
    return select::GetChannelIconString(ring_ ? ring_->CurrentChannel() : select::CHANNEL::AllTune);
}

void MusicSelect::StopMoveScroll() {
    if (ring_) ring_->StopMoveScroll();
}

void MusicSelect::UpdateLock() {
    if (ring_) ring_->UpdateLock();
}

void MusicSelect::AddOpenList(UIBasePopup& popup) {
    // The popup opens on the stack: its layers take the next depths, and the back key closes the top.
    popup.set_openStack(&openList_);
}

void MusicSelect::SetWaitingPopup(bool shown) {
    if (auto* web = online::WebManager::Ins()) web->SetWaitingPopup(shown);
}

void MusicSelect::OpenSongFileErrorNotice() {
    if (auto* notice = CommonPopup(notice_, "commonpopup", "NoticePopup")) notice->Open(UINoticePopup::MODE::Notice);
}

// Routes a chosen song by its state: a paid song not yet unlocked goes to the unlock question, an
// unlocked one without a recorded download to the download, and anything else to the start popup.
// Without a game manager a paid song counts as locked.
void MusicSelect::OnClickSelectMusic(const DB::Song& song) {
    auto* game = online::GameMgr::Ins();
    const bool unlocked = game && game->MyUnlockSongList.count(song.ID) > 0;
    if (song.LockType != DB::Song::LOCK_TYPE::None && !unlocked) {
        OpenUnLockMusicPopup(song);
        return;
    }
    if (song.LockType != DB::Song::LOCK_TYPE::None && !content::DBMgr::Ins().ContainsMyUnlockSongDownLoadList(song.ID)) {
        // The front card's cover shows the download's progress.
        ScrollItem_MusicSelect* card = ring_ ? ring_->CurrentItemList() : nullptr;
        // Both stay empty when the ring has no current card; SingleDownload tests them before
        // calling.
        ProgressCallback progress;
        DoneCallback done;
        if (card) {
            progress = [card](int percent) { card->DownloadProgressChanged(percent); };
            done = [card] { card->DownloadFileCompleted(); };
        }
        OpenUnLockMusicDownLoadPopup(song, std::move(progress), std::move(done), {});
        return;
    }
    if (start_) start_->Open(song);
}

void MusicSelect::OpenStartOptionPopup() {
    // An index the song table does not hold, such as one not yet set, makes the play button do
    // nothing.
    const DB::Song* song = content::DBMgr::Ins().SongTable.Find(currentInfo_.Index);
    if (song) OnClickSelectMusic(*song);
}

void MusicSelect::OnClick_Back() {
    // The topmost popup that closes ends the walk; one already closed only leaves the stack.
    while (UIBasePopup* top = openList_.Top()) {
        if (top->Close()) return;
        openList_.Remove(top);
    }
    if (auto* scenes = SceneMgr::Ins())
        if (auto* exit = scenes->ExitPopup()) exit->Check();
}

void MusicSelect::OnClick_Quest() {
    auto* popup = CommonPopup(quest_, "questpopup", "QuestPopup");
    if (!popup) return;
    // The popup outlives this call and keeps the callback, so the callback is wrapped by liveness_
    // instead of holding a bare `this`. Setting it again on each click just replaces the earlier
    // one.
    popup->openRewardPopup = liveness_.Guard([this] { OpenRewardPopup(); });
    AddOpenList(*popup);
    // The argument is read before Open runs, so the popup learns whether it was already open when
    // the button was pressed.
    popup->Open(popup->IsOpen());
}

void MusicSelect::OnClick_Shop() {
    // With isAlpha at 1 the shop is never created; the player gets a message instead.
    if (auto* game = online::GameMgr::Ins(); game && game->isAlpha == 1) {
        OpenErrorPopup(Text("Next Update"));
        return;
    }
    auto* popup = CommonPopup(shop_, "shoppopup", "ShopPopup");
    if (!popup) return;
    popup->openRewardPopup = liveness_.Guard([this] { OpenRewardPopup(); });
    AddOpenList(*popup);
    popup->Open(ShopMain::TAB::GoldShoes, popup->IsOpen());
}

void MusicSelect::OnClick_Coupon() {
    auto* popup = CommonPopup(coupon_, "coupon", "Coupon");
    if (!popup) return;
    popup->openRewardChain = liveness_.Guard([this] { OpenRewardPopup(); });
    // Shows one reward handed over directly, with an empty follow-up, so closing it does not go on
    // to the game's waiting list. openRewardChain above is the way to that list.
    popup->showReward = liveness_.Guard([this](const online::RewardInfo& reward) {
        if (auto* shown = CommonPopup(reward_, "commonpopup", "RewardPopup")) shown->Open(reward, {});
    });
    AddOpenList(*popup);
    popup->Open(popup->IsOpen());
}

void MusicSelect::OnClick_Ads() {
    auto* popup = CommonPopup(ads_, "ads", "AdsPanel");
    if (!popup) return;
    popup->openRewardPopup = liveness_.Guard([this] { OpenRewardPopup(); });
    AddOpenList(*popup);
    popup->Open(popup->IsOpen());
}

void MusicSelect::UpdateQuestMark() {
    auto* game = online::GameMgr::Ins();
    // Without a game manager the count is 0, which hides the mark. The label is optional and is
    // written even while the mark is hidden.
    const int count = game ? game->TotalQuestRedDotCount() : 0;
    if (!reddot) return;
    reddot->SetActive(count > 0);
    if (engine::GameObject* text = reddot->Find("Count"))
        if (auto* label = text->GetComponent<engine::Label>()) label->set_text(std::to_string(count));
}

// Shows the waiting rewards one at a time: it takes the first from the list and gives the popup a
// callback to this same method. With A and B waiting, A opens, its callback opens B, and B's
// callback finds the list empty and ends the chain.
void MusicSelect::OpenRewardPopup() {
    auto* game = online::GameMgr::Ins();
    if (!game) return;
    engine::LogInfo("!!! MusicSelect::OpenRewardPopup : Count = " + std::to_string(game->RewardInfo.size()));
    if (!game->RewardInfo.empty()) {
        // The reward is copied and erased before the popup opens. A reference would dangle after
        // the erase, and a callback that ran early would otherwise meet the same reward again.
        const online::RewardInfo first = game->RewardInfo.front();
        game->RewardInfo.erase(game->RewardInfo.begin());
        // A reward of no kind is dropped, and the chain ends with it.
        if (first.MainType > 0)
            if (auto* popup = CommonPopup(reward_, "commonpopup", "RewardPopup"))
                popup->Open(first, liveness_.Guard([this] { OpenRewardPopup(); }));
    }
    engine::LogInfo("!!! MusicSelect::OpenRewardPopup : end");
}

void MusicSelect::OpenUnLockMusicPopup(const DB::Song& song) {
    // Drop songs cannot be unlocked from this screen, so the player is told so and no question or
    // request follows.
    if (song.LockType == DB::Song::LOCK_TYPE::Drop) {
        OpenErrorPopup(Text("Error.IsDropMusic"));
        return;
    }
    auto* popup = CommonPopup(unlock_, "commonpopup", "UnlockMusicPopup");
    if (!popup) return;
    // The popup calls this with the song to unlock; the request goes out then, not when the
    // question opens. The answer comes back through ReceiveUnlock or ReceiveError.
    popup->sendUnlock = liveness_.Guard([this](const DB::Song& s) { SendPKUnlockMusic(s); });
    popup->Open(song);
}

void MusicSelect::SendPKUnlockMusic(const DB::Song& song) {
    Send(PROTOCOLDATA::SET_PLAYER_SONGLIST, "set_player_songlist.php", online::WebManager::MakeSongIndexToJson(song.ID),
         true);
}

// Asks the server to start the play; the scene changes in ReceivePlayStart, not here. starting_
// ignores further calls while an answer is awaited. It is set after the local checks, so a missing
// bundle or game manager leaves the button usable.
void MusicSelect::SendPKStartGame() {
    if (starting_) return;
    if (!MusicBundleInDataFolder(currentInfo_.Index)) {
        engine::LogInfo("!!! Not find File = " + content::AssetBundleMgr::GetDatasPath() + currentInfo_.Index + "_a");
        return;
    }
    auto* game = online::GameMgr::Ins();
    if (!game) return;
    // The ring's channel is taken at this moment and must be set before both the copy into the
    // game and the request body, so that the two agree.
    currentInfo_.Channel = RingChannel();
    game->PlaySongInfo = currentInfo_;
    starting_ = true;
    Send(PROTOCOLDATA::PLAY_START, "play_start.php", online::WebManager::MakePlayStartToJson(currentInfo_), true);
}

void MusicSelect::Send(PROTOCOLDATA kind, const std::string& endpoint, const std::string& body, bool waiting) {
    auto* web = online::WebManager::Ins();
    if (!web) {
        engine::LogError("MusicSelect: no web manager for " + endpoint);
        // Nothing was sent, so no answer will come to clear the flag; left set, it would block
        // further starts.
        starting_ = false;
        return;
    }
    web->Send(online::WebManager::MakePacket(kind, body), endpoint,
              liveness_.Guard([this](const Data::RecvPacket& p) { ReceivePK(p); }), waiting);
}

// Sorts answers by the kind in the packet, not by the request that was sent. An ERROR may
// therefore belong to a start or to an unlock, and ReceiveError tidies up after both.
void MusicSelect::ReceivePK(const Data::RecvPacket& packet) {
    switch (packet.eDType) {
    case PROTOCOLDATA::PLAY_START: ReceivePlayStart(packet); break;
    case PROTOCOLDATA::SET_PLAYER_SONGLIST: ReceiveUnlock(packet); break;
    case PROTOCOLDATA::ERROR: ReceiveError(packet); break;
    default: engine::LogError("MusicSelect: an answer of kind " + std::to_string(static_cast<int>(packet.eDType))); break;
    }
}

void MusicSelect::ReceiveError(const Data::RecvPacket& packet) {
    // Lets the player try to start again after a refusal.
    starting_ = false;
    // An unlock that was refused ends its question too.
    if (unlock_ && unlock_->IsOpen()) unlock_->Close();
    online::ShowCommonError(packet);
}

void MusicSelect::ReceiveUnlock(const Data::RecvPacket& packet) {
    const auto answer = engine::ReadRecord<Data::UnLockSongIndex>(packet.strJson);
    auto* game = online::GameMgr::Ins();
    if (!answer || !game) {
        engine::LogError("MusicSelect: an unreadable unlock answer");
        return;
    }
    if (unlock_ && unlock_->IsOpen()) unlock_->Close();
    // The song joins the unlocked list before UpdateLock below, so the cards are refreshed against
    // the new list.
    game->AddUnLockSongList(answer->SongIndex);
    // The price: applied to the goods, never shown as a reward.
    game->SetReward(answer->MainType, "", answer->Value, false, -1);
    UpdateLock();
    // The song itself is the reward shown.
    if (auto* popup = CommonPopup(reward_, "commonpopup", "RewardPopup"))
        popup->Open(static_cast<int>(DB::REWARD_TYPE::Music), answer->SongIndex, 0, {});
}

// Takes the server's answer over into the game state, prepares the stage and changes the scene.
// When the answer cannot be read or the stage cannot be built, starting_ is cleared and a message
// is shown, so the player stays here and can try again.
void MusicSelect::ReceivePlayStart(const Data::RecvPacket& packet) {
    const auto answer = engine::ReadRecord<Data::ReceivePlayStart>(packet.strJson);
    auto* game = online::GameMgr::Ins();
    if (!answer || !game) {
        starting_ = false;
        OpenErrorPopup(Text("Error.0"));
        return;
    }
    if (pictures_) pictures_->Clear();
    game->MyInfo.strLastPlayDate = answer->LastPlayDate;
    // A reference into the game's own record: the server's song, type and level replace what was
    // sent there, while currentInfo_ keeps the ring's selection.
    Data::PlaySong& song = game->PlaySongInfo;
    song.Channel = RingChannel();
    song.Index = answer->SongIndex;
    song.Type = answer->Type;
    song.Level = answer->Level;
    // The server's counts are the play's: the setters limit and store them.
    game->PlaySettingInfo.set_MissDefence(answer->M);
    game->PlaySettingInfo.set_LuckRise(answer->L);
    game->PlaySettingInfo.set_SSSReward(answer->S);
    // The stage is prepared before the scene change, while a failure can still be reported on this
    // screen. Without the hook the change goes ahead directly.
    if (hooks.prepareStage) {
        if (auto ready = hooks.prepareStage(); !ready) {
            starting_ = false;
            OpenErrorPopup("the stage cannot be built: " + ready.error().message);
            return;
        }
    }
    auto* scenes = SceneMgr::Ins();
    if (!scenes) return;
    scenes->ChangeScene(game->PlaySettingInfo.IsPortraitMode() ? stage::SceneStep::MainStage_2 : stage::SceneStep::MainStage);
}


std::vector<std::string> MusicSelect::FreeAndUnlockedSongs() const {
    std::vector<std::string> songs;
    auto* game = online::GameMgr::Ins();
    // Walks the whole song table, so the result follows the table's order. Without a game manager
    // just the songs with LockType None are listed.
    for (const auto& [index, song] : content::DBMgr::Ins().SongTable) {
        if (song.LockType == DB::Song::LOCK_TYPE::None || (game && game->MyUnlockSongList.count(index) > 0))
            songs.push_back(index);
    }
    return songs;
}

// Covers both ways to download, the single song and the batch popup. Either pointer is null until
// its first use, which counts as not downloading.
bool MusicSelect::IsDownloading() const {
    return (downloading_ && downloading_->isMusicDownLoading()) || (totalDownload_ && totalDownload_->isMusicDownLoading());
}

// Works out which music is missing and lets DecideMusicDownload choose between the batch popup,
// the single popup and nothing. The three callbacks serve the single download; the batch refreshes
// the cards through UpdateLock instead.
void MusicSelect::OpenUnLockMusicDownLoadPopup(const DB::Song& song, ProgressCallback onProgress, DoneCallback onFinished,
                                               DoneCallback onConfirm) {
    auto& db = content::DBMgr::Ins();
    auto* game = online::GameMgr::Ins();
    if (!game) return;
    const fs::path dataFolder = content::AssetBundleMgr::GetDatasPath();
    // Computed anew on each call, because unlocks and finished downloads change the answer between
    // calls.
    const auto missing = content::FindMissingMusic(FreeAndUnlockedSongs(), db.ExceptionFileList,
                                                   db.MyUnlockSongDownLoadList, dataFolder);
    const auto request = content::DecideMusicDownload(song.ID, IsDownloading(), game->TotalUnlockSongDownload, missing,
                                                      db.ExceptionFileList, db.PatchFileList);
    using Kind = content::MusicDownloadRequest::Kind;
    switch (request.kind) {
    case Kind::Batch: {
        auto* popup = CommonPopup(totalDownload_, "musicdownload", "TotalMusicDownloadPopup");
        if (!popup) return;
        popup->settings = hooks.download;
        // A function rather than a finished list, so songs unlocked after the popup opened are
        // included when it asks.
        popup->hooks.songs = [this] { return FreeAndUnlockedSongs(); };
        popup->hooks.batchFlag = [] { return online::GameMgr::Ins() && online::GameMgr::Ins()->TotalUnlockSongDownload; };
        popup->hooks.clearBatchFlag = [] {
            if (auto* g = online::GameMgr::Ins()) g->TotalUnlockSongDownload = false;
        };
        popup->hooks.refreshCards = liveness_.Guard([this] { UpdateLock(); });
        popup->hooks.getString = [](const std::string& key) { return Text(key); };
        popup->Open();
        break;
    }
    case Kind::Single: {
        auto* popup = CommonPopup(download_, "musicdownload", "MusicDownloadPopup");
        if (!popup) return;
        popup->getString = [](const std::string& key) { return Text(key); };
        // Cancelling the single question also clears the batch flag, which the next
        // DecideMusicDownload call takes as input.
        popup->onCancel = [] {
            if (auto* g = online::GameMgr::Ins()) g->TotalUnlockSongDownload = false;
        };
        // `request` is gone by the time the player confirms, so the confirm callback captures its
        // own copy of the entry.
        const content::PatchData entry = request.entry;
        popup->Open(song.ID, static_cast<long>(entry.FileSize),
                    liveness_.Guard([this, entry, onProgress, onFinished, onConfirm](const std::string& s) {
                        if (onConfirm) onConfirm();
                        StartRoutine(SingleDownload(s, entry, onProgress, onFinished));
                    }));
        break;
    }
    default: break;  // a download runs, or the lists do not know the song's music
    }
}

// A coroutine that downloads one song's music and then reports the outcome. The song, entry and
// callbacks are taken by value because the popup's callback that starts it returns while the
// download is still running.
engine::Routine MusicSelect::SingleDownload(std::string song, content::PatchData entry, ProgressCallback onProgress,
                                            DoneCallback onFinished) {
    // Kept in a member, not a local, so that IsDownloading can ask about it and OnDestroy can
    // cancel it.
    downloading_ = std::make_unique<content::MusicDownload>(content::PatchSystem::WebAddress,
                                                            content::AssetBundleMgr::GetDatasPath(), hooks.download);
    // Lives in the coroutine's frame across the wait; Download gets it by reference, and it is
    // read only after co_await returns.
    content::FetchResult result;
    auto progress = [onProgress](double percent) {
        // The cast drops the fraction, so 99.9 is reported as 99.
        if (onProgress) onProgress(static_cast<int>(percent));
    };
    engine::Routine run = downloading_->Download(song, entry, progress, result);
    co_await std::move(run);
    if (result.ok) {
        if (onFinished) onFinished();
        // Both outcomes end in UpdateLock, so the card's cover follows the stored state again
        // instead of the last progress value. After a failure onFinished is not called, so the
        // card is not told that its file is complete.
        UpdateLock();
    } else {
        engine::LogError("MusicSelect: the music of " + song + " did not download: " + result.error);
        OpenErrorPopup(Text("MusicDownload.Failed"));
        UpdateLock();
    }
}

}  // namespace app
