// The reward popup: texts by show type, goods sprites, the song picture and the chain of pending rewards.
#include "app/popup/ui_reward_popup.h"

#include <utility>

#include "app/popup/ui_unlock_music_popup.h"
#include "content/asset_bundle_mgr.h"
#include "content/bundle_assets.h"
#include "content/db_mgr.h"
#include "content/reward_type.h"
#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/text/number_format.h"
#include "engine/text/text_format.h"
#include "engine/ui/button.h"
#include "online/game/game_mgr.h"
#include "stage/sound_mgr.h"

namespace app {
namespace {

using DB::REWARD_TYPE;

engine::SpriteRenderer* SpriteOf(engine::GameObject* o) {
    return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

// Set asks this only for kinds other than Music. The int is cast unchecked, so a number outside
// the listed kinds ends in the default and gives an empty sprite name.
std::string UIRewardPopup::GoodsIcon(int mainType) {
    switch (static_cast<REWARD_TYPE>(mainType)) {
        case REWARD_TYPE::GoldShoes:
            return "money_icon_goldshoes";
        case REWARD_TYPE::Shoes:
            return "money_icon_shoes";
        // PP has no sprite of its own in this popup: it shares the rainbow shoes'.
        case REWARD_TYPE::RainbowShoes:
        case REWARD_TYPE::PP:
            return "money_icon_RBshoes";
        default:
            return "";
    }
}

// Picks the string-table key of the text that Set fills with the formatted amount. Show types
// without a case use the general text.
std::string UIRewardPopup::CountKey(int showType) {
    switch (showType) {
        case 0:
            return "UIRewardPopupCount_LoginEvent";
        case 1:
            return "UIRewardPopupCount_GetItemEvent";
        case 2:
            return "UIRewardPopupCount_LevelUpEvent";
        case 3:
            return "UIRewardPopupCount_ReturnEvent";
        case 100:
            return "UIRewardPopupCount_Event";
        case 200:
            return "UIRewardPopupCount_DuplicationSong";
        default:
            return "UIRewardPopupCount";
    }
}

// Only show type 100 has its own song text; 200, which has one in CountKey, gets the general text
// here.
std::string UIRewardPopup::MusicKey(int showType) {
    return showType == 100 ? "UIRewardPopupMusic_Event" : "UIRewardPopupMusic";
}

void UIRewardPopup::Open(int mainType, const std::string& subType, int value, OnClose onClose) {
    rewardInfo_.MainType = mainType;
    rewardInfo_.SubType = subType;
    rewardInfo_.Value = value;
    onClose_ = std::move(onClose);
    Set();
}

void UIRewardPopup::Open(const online::RewardInfo& reward, OnClose onClose) {
    rewardInfo_ = reward;
    onClose_ = std::move(onClose);
    Set();
}

// RewardCount is the number of entries still to show, and it doubles as the index: a list of three
// is shown as entries 2, 1, 0, the last one first. An empty list shows nothing and drops any
// earlier close action.
void UIRewardPopup::Open(std::vector<online::RewardInfo> list) {
    RewardList = std::move(list);
    RewardCount = static_cast<int>(RewardList.size());
    OpenChain();
}

// Runs once from Open and then as the close action of each entry. At zero it opens nothing, and
// the hide that Close has already started takes the popup down.
void UIRewardPopup::OpenChain() {
    if (RewardCount <= 0) {
        RewardList.clear();
        RewardCount = 0;
        onClose_ = nullptr;
        return;
    }
    const online::RewardInfo next = RewardList[static_cast<size_t>(RewardCount - 1)];
    // Counted down before the entry opens, so its close action finds the number that is left.
    --RewardCount;
    // The close action of the last entry only ends the chain.
    Open(next, [this] { OpenChain(); });
}

// Fills the popup from rewardInfo_, which the Open overloads must set first, together with
// onClose_.
void UIRewardPopup::Set() {
    // A reward shown while the previous one's close waits to hide it keeps the popup up: without this
    // the chain's next reward would vanish 1.5 s after it appeared and never be closed itself.
    hide_.Stop();
    gameObject().SetActive(true);
    if (auto* bg = bgAni ? bgAni->GetComponent<engine::TweenHeight>() : nullptr) bg->ResetToBeginning();
    if (itemAni) {
        itemAni->transform().set_localScale({0, 0, 0});
        if (auto* tween = itemAni->GetComponent<engine::TweenScale>()) tween->ResetToBeginning();
    }

    auto& db = content::DBMgr::Ins();
    if (rewardInfo_.MainType == static_cast<int>(REWARD_TYPE::Music)) {
        if (icon_Music) icon_Music->SetActive(true);
        if (icon) icon->SetActive(false);
        // The new picture arrives later, if at all. Without this the previous song's picture would
        // show under the new title until then, or for good when the load fails.
        if (auto* picture = SpriteOf(icon_Music)) picture->set_texture(nullptr);
        if (auto* bundles = content::AssetBundleMgr::Ins()) {
            auto show = liveness_.Guard(
                [this, index = rewardInfo_.SubType](content::Bundle bundle, const std::string& name) {
                    // The popup may have moved on while the bundle loaded. If song A was requested
                    // and song B or goods are shown by now, A's late picture is dropped; `index`
                    // holds the key as it was at the request.
                    if (rewardInfo_.MainType == static_cast<int>(REWARD_TYPE::Music) &&
                        rewardInfo_.SubType == index)
                        ShowPicture(name, bundle);
                });
            StartRoutine(bundles->LoadMusicBundleAsync(content::AssetBundleMgr::MUSIC_TYPE::PV,
                                                       rewardInfo_.SubType, std::move(show)));
        }
        // A key that is not in the song table gives an empty title, and without a GameMgr the
        // title is asked for as not Korean.
        const DB::Song* song = db.SongTable.Find(rewardInfo_.SubType);
        auto* game = online::GameMgr::Ins();
        const std::string title = song ? song->GetTitle(game && game->IsKorean()) : std::string();
        SetText(engine::FormatText(db.GetString(MusicKey(rewardInfo_.ShowType)), title));
    } else {
        if (icon_Music) icon_Music->SetActive(false);
        if (icon) icon->SetActive(true);
        if (auto* sprite = SpriteOf(icon)) sprite->set_sprite(GoodsIcon(rewardInfo_.MainType));
        SetText(engine::FormatText(db.GetString(CountKey(rewardInfo_.ShowType)),
                                   engine::FormatNumber(rewardInfo_.Value, "###,##0")));
    }

    // Before this moment Close still starts the hide, but it plays no click sound and runs no
    // close action. Each reward of a chain sets it anew.
    closeTime_ = clocks().time + kCloseDelaySeconds;
    if (auto* sound = stage::SoundMgr::Ins(); sound && bgmBG) sound->PlayEffectSound(bgmBG, false, 0);
}

// Each early return leaves the picture empty, as Set cleared it. Only a texture that fails to load
// from an open bundle is logged.
void UIRewardPopup::ShowPicture(const std::string& name, const content::Bundle& bundle) {
    auto* sprite = SpriteOf(icon_Music);
    auto* device = world().service<engine::RenderDevice>();
    if (!sprite || !device || !bundle) return;  // no bundle: the picture stays empty
    auto picture = content::LoadTexture(*bundle, name, *device);
    if (!picture) {
        engine::LogWarning("UIRewardPopup: " + picture.error().message);
        return;
    }
    sprite->set_texture(*picture);
}

void UIRewardPopup::SetText(const std::string& text) {
    if (auto* label = count ? count->GetComponent<engine::Label>() : nullptr) label->set_text(text);
}

// Reads back what the label holds; empty when there is no label.
std::string UIRewardPopup::CountText() const {
    auto* label = count ? count->GetComponent<engine::Label>() : nullptr;
    return label ? label->text() : std::string();
}

// Stays true while a closing popup waits in HideLater, since only Hide deactivates the object.
bool UIRewardPopup::IsShown() const {
    return gameObject().activeSelf();
}

// True means the popup was shown and its hide has started, not that the close action ran. False
// means it was already hidden and nothing changed.
bool UIRewardPopup::Close() {
    if (!IsShown()) return false;
    // The hide is started first, so that a close action that shows the next reward cancels it.
    hide_.Stop();
    // Kept in hide_ so that Set can cancel it. Another Close during the wait stops it and starts
    // the full wait again.
    hide_ = StartRoutine(HideLater());
    if (clocks().time >= closeTime_) {
        if (auto* sound = stage::SoundMgr::Ins()) sound->PlayClickSound();
        if (OnClose action = onClose_) action();  // a copy: the action may set the next one
    }
    return true;
}

// The wait leaves the popup up long enough for a close action to show the next reward in it
// without a gap.
engine::Routine UIRewardPopup::HideLater() {
    co_await engine::WaitRealSeconds(kHideSeconds);
    Hide();
}

// Also takes down the unlock popup behind this one: through its own Close when it has the
// component, with its background image switched off first, else by deactivating the object.
void UIRewardPopup::Hide() {
    gameObject().SetActive(false);
    if (!UnlockPopupBG) return;
    if (auto* unlock = UnlockPopupBG->GetComponent<UIUnlockMusicPopup>()) {
        if (unlock->BGImage) unlock->BGImage->SetActive(false);
        unlock->Close();
    } else {
        UnlockPopupBG->SetActive(false);
    }
}

// Clicks go through OnClick_Cancel; without a close button, Close has to be reached some other
// way.
void UIRewardPopup::Start() {
    if (auto* button = closeButton ? closeButton->GetComponent<engine::Button>() : nullptr)
        closeClick_ = button->on_click.Connect([this] { OnClick_Cancel(); });
}

// A picture load may finish after the popup is gone, and its callback uses `this`; ending the
// liveness keeps the guarded callback from running then.
void UIRewardPopup::OnDestroy() {
    liveness_.End();
}

}  // namespace app
