// The game state's life cycle, error popup, quitting, server clock and grants.
#include "online/game/game_mgr.h"

#include <algorithm>
#include <limits>

#include "content/db_mgr.h"
#include "content/language_code.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/io/device.h"
#include "engine/io/encrypted_preference_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "online/game/parallel_arrays.h"
#include "online/game/server_date.h"
#include "online/web/web_manager.h"

namespace online {

namespace {

// Goods never wrap around: a count stays within int.
int SaturatingAdd(int a, int b) {
    // Added in long long, where two ints cannot overflow, then clamped: 2147483000 + 1000 gives
    // 2147483647 instead of a negative count.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace

GameMgr::GameMgr() {
    ClearMyQuest();
}

GameMgr::~GameMgr() { ClearIns(this); }

// Brings the state back to that of a fresh start. A second object still runs all of this on its
// own members, but Ins() keeps returning the first.
void GameMgr::Awake() {
    if (Ins() && Ins() != this) {
        engine::LogWarning("GameMgr: a second game state woke on \"" + gameObject().name() +
                           "\"; the first stays the instance");
    } else {
        SetIns(this);
    }

    // Stands in when no device was set, so the language, country and model below can be read
    // without null checks.
    engine::Device fallback;
    const engine::Device& device = device_ ? *device_ : fallback;
    const std::string deviceLanguage = device.Language();
    curLanuage = ChooseLanguage(deviceLanguage);
    CurrentCountry = ChooseCountry(device.Country(), deviceLanguage);
    content::DBMgr::Ins().set_languageCode(content::LanguageCode(curLanuage));

    PlaySongInfo = Data::PlaySong{};
    IsGetShopLimitBuy = false;
    QuestRedDotCount = {};
    DeviceModel = device.Model();

    // The menus need no more than 40 frames a second; the play's judgement runs on the fixed step.
    if (auto* loop = world().service<engine::FrameLoop>()) loop->SetTargetFrameRate(40);

    MyInfo.Clear();
    MyUnlockSongList.clear();
    MyQuestList.clear();
    ClearMyQuest();
    // A message left on screen is dismissed, which also runs its closing action.
    if (errorPopUp && errorPopUp->IsShown()) errorPopUp->Close();
}

// The settings store has to be in place before PlaySettingInfo.Load. A store set beforehand is
// kept; otherwise an encrypted one is opened in the device's data folder.
void GameMgr::Start() {
    RewardInfo.clear();
    if (!mSettingsStore && device_) {
        if (auto folder = device_->DataFolder()) {
            mOwnedSettingsStore = engine::EncryptedPreferenceStore::OpenInFolder(*folder, std::nullopt);
            // Only the raw pointer is handed on; mOwnedSettingsStore keeps the ownership and must
            // live as long as the pointer is used.
            SetPreferenceStore(mOwnedSettingsStore.get());
        } else {
            engine::LogError("GameMgr: no data folder for the play settings (" + folder.error().message +
                             "); they are kept for this run only");
        }
    }
    PlaySettingInfo.Load();
    // Looked up at the time of the error, so the hook never outlives the game state it calls.
    if (auto* web = WebManager::Ins()) {
        web->onErrorPopup = [](const std::string& message, CallBackFunc_Void onClose) {
            if (auto* game = GameMgr::Ins()) game->OpenErrorPopup(message, std::move(onClose));
            else engine::LogError("error popup without a game state: " + message);
        };
    }
}

void GameMgr::OnDestroy() {
    UpdateGoods.Clear();
    ClearIns(this);
}

// `message` is a key of the string table, not the text shown. Without a popup the text is only
// logged and onClose is not run, so nothing essential should depend on it alone.
void GameMgr::OpenErrorPopup(const std::string& message, CallBackFunc_Void onClose) {
    const std::string text = content::DBMgr::Ins().GetString(message);
    if (!errorPopUp) {
        engine::LogError("GameMgr: no error popup to show \"" + text + "\"");
        return;
    }
    errorPopUp->Open(text, std::move(onClose));
}

void GameMgr::OpenQuitErrorPopup(const std::string& message) {
    const std::string text = content::DBMgr::Ins().GetString(message);
    if (!errorPopUp) {
        engine::LogError("GameMgr: no error popup to show \"" + text + "\"");
        return;
    }
    // Looks the game state up on dismissal instead of capturing `this`, since the message may be
    // closed after this object is gone.
    errorPopUp->OpenQuitting(text, [] {
        if (auto* game = GameMgr::Ins()) game->QuitGame();
    });
}

bool GameMgr::CloseErrorPopup() { return errorPopUp && errorPopUp->Close(); }

// beforeQuit runs first, while the game is still up. A quit hook replaces the device's own quit;
// the two are not both called.
void GameMgr::QuitGame() {
    if (beforeQuit) beforeQuit();
    if (quitHook) quitHook();
    else if (device_) device_->Quit();
    else engine::LogWarning("GameMgr: quitting asked with neither a quit hook nor a device");
}

// The world is asked for its clock only while attached; a detached object, or a world without that
// service, uses the system clock.
TimePoint GameMgr::UtcNow() const {
    if (attached())
        if (auto* clock = world().service<engine::WallClock>()) return clock->UtcNow();
    return std::chrono::system_clock::now();
}

// The offset is server time minus local time. With the server at 12:00:05 and the clock here at
// 12:00:00 it is +5 s, so GameTime at 12:10:00 gives 12:10:05.
void GameMgr::SetGameTime(TimePoint serverTime) { timeDiff_toServer = serverTime - UtcNow(); }

bool GameMgr::SetGameTime(const std::string& serverTime) {
    const auto time = ParseServerDate(serverTime);
    if (!time) {
        engine::LogError("GameMgr: the server time \"" + serverTime + "\" is not a date");
        return false;
    }
    SetGameTime(*time);
    return true;
}

TimePoint GameMgr::GameTime() const { return UtcNow() + timeDiff_toServer; }

// A negative value is a payment. The sum is bounded by the limits of int, not by zero, so
// IsEnablePay is the check to make beforehand.
void GameMgr::AddGoods(Data::GOODS kind, int value) {
    SetGoods(kind, SaturatingAdd(MyInfo.Goods[static_cast<int>(kind)], value));
}

// Stores the count as given and tells the listeners even when it has not changed.
void GameMgr::SetGoods(Data::GOODS kind, int count) {
    MyInfo.Goods[static_cast<int>(kind)] = count;
    UpdateGoods.Emit(kind, count);
}

// Applies a reward or payment to the player state and, with isSave, queues it in RewardInfo. Kind
// None leaves at once and is not queued.
void GameMgr::SetReward(int mainType, const std::string& subType, int value, bool isSave, int showType) {
    switch (static_cast<DB::REWARD_TYPE>(mainType)) {
    case DB::REWARD_TYPE::None: return;
    case DB::REWARD_TYPE::GoldShoes: AddGoods(Data::GOODS::GoldShoes, value); break;
    case DB::REWARD_TYPE::Shoes:
        // Written out instead of calling AddGoods so that the quest count is updated after the new
        // total is stored but before the listeners hear of it.
        MyInfo.Goods[static_cast<int>(Data::GOODS::Shoes)] =
            SaturatingAdd(MyInfo.Goods[static_cast<int>(Data::GOODS::Shoes)], value);
        SetUpdateQeustShoesCount(value);
        UpdateGoods.Emit(Data::GOODS::Shoes, MyInfo.Goods[static_cast<int>(Data::GOODS::Shoes)]);
        break;
    case DB::REWARD_TYPE::Music: AddUnLockSongList(subType); break;
    case DB::REWARD_TYPE::RainbowShoes: AddGoods(Data::GOODS::RainbowShoes, value); break;
    case DB::REWARD_TYPE::PP: AddGoods(Data::GOODS::PP, value); break;
    default: break;  // experience and unknown kinds change nothing here
    }
    // A payment (negative) is applied but never shown as a reward.
    if (value >= 0 && mainType > 0 && isSave) RewardInfo.push_back({mainType, subType, value, showType});
}

// Having exactly the price is enough: 300 held pays 300. Kinds that are not goods can never be
// paid with.
bool GameMgr::IsEnablePay(DB::REWARD_TYPE kind, int value) const {
    switch (kind) {
    case DB::REWARD_TYPE::GoldShoes: return MyInfo.Goods[static_cast<int>(Data::GOODS::GoldShoes)] >= value;
    case DB::REWARD_TYPE::Shoes: return MyInfo.Goods[static_cast<int>(Data::GOODS::Shoes)] >= value;
    case DB::REWARD_TYPE::RainbowShoes: return MyInfo.Goods[static_cast<int>(Data::GOODS::RainbowShoes)] >= value;
    case DB::REWARD_TYPE::PP: return MyInfo.Goods[static_cast<int>(Data::GOODS::PP)] >= value;
    default: return false;
    }
}

// Replaces the whole set without going through AddUnLockSongList, so songs the player already
// owned do not advance the unlock quest.
void GameMgr::SetUnLockSongList(const Data::UnLockSongList& list) {
    MyUnlockSongList.clear();
    MyUnlockSongList.insert(list.SongIndex.begin(), list.SongIndex.end());
}

void GameMgr::AddUnLockSongList(const std::string& songKey) {
    // insert reports true only for a new key, so a song granted twice counts once for the quest.
    if (MyUnlockSongList.insert(songKey).second) SetUpdateQeustInfo(DB::Quest::TYPE::UnlockSongCount, 1);
}

void GameMgr::SetMySSSRewardList(const Data::GetSSSRewardList& list) {
    MyGetSSSRewardList.Clear();
    const std::size_t count = ParallelLength("GetSSSRewardList", {list.SongIndex.size(), list.StepType.size(), list.StepLevel.size()});
    // Entry i of the three arrays describes one reward, filed under its song and step type.
    for (std::size_t i = 0; i < count; ++i)
        MyGetSSSRewardList.Add(list.SongIndex[i], list.StepType[i], {list.SongIndex[i], list.StepType[i], list.StepLevel[i]});
}

bool GameMgr::SetShopLimitBuyList(const Data::ReceiveLimitBuyShop& answer) {
    const std::size_t count = ParallelLength("ReceiveLimitBuyShop",
                                               {answer.shop_index.size(), answer.limit_count.size(), answer.next_reset_date.size()});
    // Built aside and moved in only at the end, so one bad date leaves the earlier limits and
    // IsGetShopLimitBuy as they were. If a shop index comes twice, the later entry wins.
    std::map<int, ShopLimitBuy> list;
    for (std::size_t i = 0; i < count; ++i) {
        const auto date = ParseServerDate(answer.next_reset_date[i]);
        if (!date) {
            engine::LogError("GameMgr: shop limits: next_reset_date[" + std::to_string(i) + "] \"" +
                             answer.next_reset_date[i] + "\" is not a date; the limits were not taken");
            return false;
        }
        list[answer.shop_index[i]] = {answer.shop_index[i], answer.limit_count[i], *date};
    }
    IsGetShopLimitBuy = true;
    ShopLimitBuyList = std::move(list);
    return true;
}

}  // namespace online
