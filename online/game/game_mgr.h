// GameMgr: the run-long holder of everything known about the signed-in player (profile, goods, level,
// unlocked songs, best scores, quests and red dots, SSS rewards, shop limits, pending rewards), the
// chosen song, the play settings, the last result, language and country, the server clock offset, and
// the shared error popup and quitting. Screens read the fields and change them through the operations.
//
// Set up on a persistent object created inactive, so that the device and the store are there before it
// wakes:   auto* go = world.CreateObject("GameMgr"); go->SetActive(false);
//          auto* gm = go->AddComponent<online::GameMgr>(); gm->SetDevice(&device);
//          gm->SetPreferenceStore(&prefs); gm->errorPopUp = &popup; go->SetActive(true);
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/preference_store.h"
#include "chart/memory_preference_store.h"
#include "chart/play_setting.h"
#include "chart/play_song.h"
#include "content/multi_map.h"
#include "content/quest.h"
#include "content/song.h"
#include "engine/core/signal.h"
#include "engine/core/single_instance.h"
#include "engine/services/sign_in_service.h"
#include "engine/scene/component.h"
#include "online/game/error_popup_view.h"
#include "online/game/game_enums.h"
#include "online/game/my_best_score.h"
#include "online/game/my_info.h"
#include "online/game/player_records.h"
#include "online/protocol/answer_records.h"
#include "online/protocol/request_records.h"

namespace engine {
class Device;
class GameObject;
}  // namespace engine

namespace online {

class GameMgr final : public engine::Component, public engine::SingleInstance<GameMgr> {
public:
    enum class COUNTRY : int { Kor = 0, Eng = 1, Jap = 2, Spa = 3 };
    using CallBackFunc_Void = std::function<void()>;
    using QuestFamilies = std::map<int, QuestInfo>;

    GameMgr();
    ~GameMgr() override;

    // Set-up, before the object wakes (device) and starts (store). Without a device the process locale is
    // used; without a store the device's data folder gets the encrypted store, or, with no device,
    // the play settings live in memory for the run.
    void SetDevice(engine::Device* device) { device_ = device; }
    // Not owned; null goes back to the run's memory.
    void SetPreferenceStore(base::PreferenceStore* store) {
        mSettingsStore = store;
        PlaySettingInfo.SetStore(store ? *store : mRunSettings);
    }
    base::PreferenceStore* preferenceStore() const { return mSettingsStore; }

    // The device rules: the device language stays for id, ja, ko, pt, ru, es, th and vi, others become
    // "en"; the country from the locale's country code, or from the language when there is none.
    static std::string ChooseLanguage(std::string_view deviceLanguage);
    static COUNTRY ChooseCountry(std::string_view localeCountry, std::string_view language);

    // Error popup: the message is looked up in the string table; no popup view set → logged only.
    void OpenErrorPopup(const std::string& message, CallBackFunc_Void onClose = {});
    // The maintenance message: its dismissal quits the game (QuitGame), and it wins over the messages
    // waiting on the popup. No popup view set → logged only, as above.
    void OpenQuitErrorPopup(const std::string& message);
    // Closes the message shown (running its action); the next one waiting is shown.
    bool CloseErrorPopup();
    // Runs beforeQuit (the notifications' scheduling), then quitHook, or else asks the device to quit.
    void QuitGame();

    // Server clock.
    void SetGameTime(TimePoint serverTime);
    // False (and nothing changed) when the text is not a server date.
    bool SetGameTime(const std::string& serverTime);
    TimePoint GameTime() const;
    TimePoint UtcNow() const;

    // Goods and grants: every granted reward passes here.
    void SetReward(int mainType, const std::string& subType, int value, bool isSave, int showType);
    bool IsEnablePay(DB::REWARD_TYPE kind, int value) const;
    void SetUnLockSongList(const Data::UnLockSongList& list);
    void AddUnLockSongList(const std::string& songKey);
    void SetMySSSRewardList(const Data::GetSSSRewardList& list);
    // False, with nothing changed, when a reset date is not a server date.
    bool SetShopLimitBuyList(const Data::ReceiveLimitBuyShop& answer);
    // The play's answer: best scores, level, goods, drops and quest counters follow it.
    void SetReceiveResultData(const Data::ReceiveResult& answer);

    // Quest state.
    void ClearMyQuest();
    void SetMyQuest(const Data::PlayerQuestInfo& answer);
    void SetMyQuest(DB::Quest::KIND kind, int family, int questIndex, int questAmount);
    void SetUpdateQeustInfo(DB::Quest::TYPE type, int add);
    void SetUpdateQeustShoesCount(int change);
    void ClearQuestRedDot(int kind);
    int TotalQuestRedDotCount() const;

    const std::string& CurLanguage() const { return curLanuage; }
    bool IsKorean() const { return curLanuage == "ko"; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Fields, in the order of the player state.
    std::string curLanuage = "en";  // ISO 639 code
    COUNTRY CurrentCountry = COUNTRY::Eng;
    ErrorPopupView* errorPopUp = nullptr;  // the app's shared popup; must outlive its use here
    online::MyInfo MyInfo;
    std::set<std::string> MyUnlockSongList;
    std::map<DB::Quest::KIND, QuestFamilies> MyQuestList;
    std::map<std::string, MyBestScore> MyBestScoreList;

private:
    base::PreferenceStore* mSettingsStore = nullptr;
    std::unique_ptr<base::PreferenceStore> mOwnedSettingsStore;
    Utility::MemoryPreferenceStore mRunSettings;  // before PlaySettingInfo, which keeps a reference to it

public:
    Data::PlaySetting PlaySettingInfo{mRunSettings};
    Data::PlaySong PlaySongInfo;
    Utility::MultiMap<std::string, int, GetSSSRewardInfo> MyGetSSSRewardList;  // song key → chart type → list
    bool IsGetShopLimitBuy = false;
    std::map<int, ShopLimitBuy> ShopLimitBuyList;
    std::vector<online::RewardInfo> RewardInfo;
    Data::SendResult SendResultData;
    Data::ReceiveResult ReceiveResultData;
    std::chrono::system_clock::duration timeDiff_toServer{};
    engine::Signal<Data::GOODS, int> UpdateGoods;
    engine::Signal<> updateRedDot;
    // The camera aspect controller of the touch layout screen: the object that carries it, set by the
    // screen that owns it (not owned here; cleared by that screen when it goes).
    engine::GameObject* ForceCamRatio = nullptr;
    // The Google profile picture, when signed in with Google and the provider delivered it.
    std::shared_ptr<const engine::ProfilePicture> MyPic;
    std::array<int, 3> QuestRedDotCount{};
    std::string DeviceModel;
    int isAlpha = 0;
    bool AfterPatchConnect = false;
    bool TotalUnlockSongDownload = true;

    CallBackFunc_Void beforeQuit;  // schedules the local notifications
    CallBackFunc_Void quitHook;    // ends the app

private:
    // The kind's red dot from the state: its claimable families.
    void RecountRedDot(DB::Quest::KIND kind);
    void AddGoods(Data::GOODS kind, int value);
    void SetGoods(Data::GOODS kind, int count);

    engine::Device* device_ = nullptr;
};

}  // namespace online
