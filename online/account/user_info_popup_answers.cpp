// The sign-in popup's answers: sign-in and sign-up, nickname, the five state requests and the
// hand-over, and the errors of the sign-in screen.
#include <chrono>

#include "base/preference_store.h"
#include "content/db_mgr.h"
#include "engine/codec/json_record.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/text/local_time.h"
#include "engine/ui/button.h"
#include "online/account/login.h"
#include "online/account/user_info_popup.h"
#include "online/game/game_mgr.h"
#include "online/game/server_date.h"
#include "online/protocol/answer_records.h"
#include "online/protocol/envelope.h"
#include "online/protocol/request_records.h"
#include "online/web/common_error.h"
#include "online/web/web_manager.h"

namespace online {

namespace {

using Data::PROTOCOLDATA;

// Parses the answer's JSON into T. A text that does not fit gives an empty optional and one log
// line with at most its first 200 characters, so callers test the result before using it.
template <class T>
std::optional<T> Read(const Data::RecvPacket& packet) {
    auto record = engine::ReadRecord<T>(packet.strJson);
    if (!record)
        engine::LogError("UserInfoPopUp: answer " + std::to_string(static_cast<int>(packet.eDType)) +
                         " is not its record: " + packet.strJson.substr(0, 200));
    return record;
}

// A date of an answer, or the value as it was (logged) when the text is not a date.
void ReadDate(const std::string& text, TimePoint& into, const char* what) {
    if (const auto date = ParseServerDate(text)) into = *date;
    else engine::LogError(std::string("UserInfoPopUp: ") + what + " \"" + text + "\" is not a date; kept as it was");
}

}  // namespace

// Takes the answers of the requests sent here and passes each to its step. The five state answers
// set their bit before the record is read, so an unreadable one is logged and loses its data but
// cannot hold up the hand-over. The game state and the store may both be null, hence the checks in
// each case.
void UserInfoPopUp::ReceivePK(const Data::RecvPacket& packet) {
    GameMgr* game = GameMgr::Ins();
    base::PreferenceStore* store = Store();
    switch (packet.eDType) {
    case PROTOCOLDATA::SIGNUP:
    case PROTOCOLDATA::LOGIN:
        if (const auto result = Read<Data::LoginDataResult>(packet)) OnSignedIn(*result);
        else ShowSignInChoice();
        break;
    case PROTOCOLDATA::CHECK_NICKNAME:
        // Confirm is opened by the server's acceptance of the name; a duplicate or slang error in
        // OnError shuts it again.
        SetConfirmEnabled(true);
        if (game) game->OpenErrorPopup("THIS IS A ID YOU CAN USE.");
        break;
    case PROTOCOLDATA::SET_NICKNAME:
        if (const auto nick = Read<Data::PlayerNickName>(packet)) {
            ShowNickNameForm(false);
            if (game) {
                game->MyInfo.strNick = nick->strNick;
                game->MyInfo.NickUID = nick->NickUID;
            }
            // Takes up the path that OnSignedIn left when it found no nickname.
            OnLoginNextStep();
        }
        break;
    case PROTOCOLDATA::CHECK_ADS:
        flagRecvPK.On(kCheckAds);
        if (const auto ads = Read<Data::FreeAdsInfo>(packet); ads && game) {
            ReadDate(ads->LimitAdsTime1, game->MyInfo.LimitAdsDateTime1, "LimitAdsTime1");
            ReadDate(ads->LimitAdsTime2, game->MyInfo.LimitAdsDateTime2, "LimitAdsTime2");
        }
        NextScene();
        break;
    case PROTOCOLDATA::PLAYER_SONG_LIST: {
        flagRecvPK.On(kSongList);
        if (const auto list = Read<Data::UnLockSongList>(packet); list && game) game->SetUnLockSongList(*list);
        // The attendance was checked (and shown) today already: straight to the quests.
        const int shown = store ? store->GetInt("ShowDailyCheckDay", 0) : 0;
        const auto now = game ? game->UtcNow() : std::chrono::system_clock::now();
        if (shown != 0 && shown == engine::DayOfYear(now, engine::TimeZone::Utc())) {
            // No attendance request goes out on this branch, so its bit is set here; without it
            // NextScene would wait for an answer that never comes.
            flagRecvPK.On(kDailyCheck);
            SendPK(PROTOCOLDATA::PLAYER_QUEST_INFO, "player_quest_info.php", WebManager::MakeToJson());
        } else {
            SendPK(PROTOCOLDATA::PLAYER_DAILY_CHECK, "get_attendance_check.php", WebManager::MakeToJson());
        }
        NextScene();
        break;
    }
    case PROTOCOLDATA::PLAYER_DAILY_CHECK:
        flagRecvPK.On(kDailyCheck);
        if (const auto check = Read<Data::PlayerWeeklyCheckInfo>(packet)) {
            if (game) {
                game->MyInfo.set_Attendance(check->Attendance);
                game->SetReward(check->MainType, check->SubType, check->Value, true, -1);
            }
            if (store) store->SetInt("DailyCheckDay", check->Show);
        }
        // Sent even when the attendance record could not be read: on this branch nothing else asks
        // for the quests, and the hand-over needs their bit.
        SendPK(PROTOCOLDATA::PLAYER_QUEST_INFO, "player_quest_info.php", WebManager::MakeToJson());
        NextScene();
        break;
    case PROTOCOLDATA::PLAYER_QUEST_INFO:
        flagRecvPK.On(kQuestInfo);
        if (const auto quests = Read<Data::PlayerQuestInfo>(packet); quests && game) game->SetMyQuest(*quests);
        NextScene();
        break;
    case PROTOCOLDATA::GET_MY_SSS_REWARD_LIST:
        flagRecvPK.On(kSSSRewardList);
        if (const auto list = Read<Data::GetSSSRewardList>(packet); list && game) game->SetMySSSRewardList(*list);
        NextScene();
        break;
    // Event rewards have no bit in flagRecvPK, so the hand-over does not wait for them.
    case PROTOCOLDATA::EVENT:
        if (const auto reward = Read<Data::ReceiveEventReward>(packet); reward && game)
            game->SetReward(reward->RewardMainType, "", reward->RewardValue, true, reward->EventType);
        break;
    case PROTOCOLDATA::ERROR: OnError(packet); break;
    default: break;
    }
}

// Stores the sign-in for next time, sets the session and fills the player state. It then either
// stops at the nickname form or goes on to the state requests.
void UserInfoPopUp::OnSignedIn(const Data::LoginDataResult& result) {
    GameMgr* game = GameMgr::Ins();
    base::PreferenceStore* store = Store();
    if (store) {
        store->SetInt("LoginType", result.LType);
        if (result.LType == static_cast<int>(Data::LOGIN_TYPE::iOS)) store->SetString("iOS_PW", result.GameID);
        if (result.LType == static_cast<int>(Data::LOGIN_TYPE::Guest)) store->SetString("GUEST_PW", result.GameID);
        // The password is kept on the device only for a player who asked for it, and only once it worked.
        if (result.LType == static_cast<int>(Data::LOGIN_TYPE::ZEB))
            store->SetString("ZEB_PW", store->GetInt("SaveID", 0) == 1 ? pendingPassword_ : "");
    }
    // Must come after the ZEB_PW entry is written, which reads the pending password.
    WipePendingPassword();
    // Set before OnLoginNextStep sends the first requests of the signed-in player.
    WebManager::SetSessionKey(static_cast<Data::LOGIN_TYPE>(result.LType), result.GameID, result.SessionKey);
    if (game) {
        // The four counts stand in the order of Data::GOODS, gold shoes at 0 to PP at 3;
        // MyInfo.Goods is indexed by that enum.
        game->MyInfo.Set(result.NickName, result.NickNameUID, result.GameID_Number,
                         {result.GoldShoes, result.Shoes, result.RainbowShoes, result.PP}, result.TotalExp, result.Post,
                         result.Attendance);
        // A server time that is not a date keeps the offset as it was (logged by the game state).
        game->SetGameTime(result.ServerTime);
    }
    if (result.NoShow == 0 && store) store->SetInt("ShowDailyCheckDay", 0);
    // An empty nickname marks a new player. The state requests wait until the SET_NICKNAME answer
    // calls OnLoginNextStep.
    if (result.NickName.empty()) {
        if (background_) background_->SetActive(true);
        ShowNickNameForm(true);
        return;
    }
    OnLoginNextStep();
}

// Sends the two event requests and three of the five state requests. The other two follow in a
// chain from the song list answer: attendance first, unless it was already shown today, then the
// quests.
void UserInfoPopUp::OnLoginNextStep() {
    if (signIn_) signIn_->SetActive(false);
    ShowAccountForm(false);
    SendPK(PROTOCOLDATA::EVENT, "event_tool_reward_login.php", WebManager::MakeEventDataToJson(0));
    SendPK(PROTOCOLDATA::EVENT, "event_tool_reward_return.php", WebManager::MakeEventDataToJson(3));
    SendPK(PROTOCOLDATA::CHECK_ADS, "check_free_ads.php", WebManager::MakeToJson());
    SendPK(PROTOCOLDATA::PLAYER_SONG_LIST, "get_player_songlist.php", WebManager::MakeToJson());
    SendPK(PROTOCOLDATA::GET_MY_SSS_REWARD_LIST, "get_player_sss_reward_list.php", WebManager::MakeToJson());
}

// Called after each state answer, in whatever order they arrive. With four of the five bits set it
// returns; the call that finds the fifth goes on to the next scene.
void UserInfoPopUp::NextScene() {
    for (int bit : {kCheckAds, kQuestInfo, kDailyCheck, kSongList, kSSSRewardList})
        if (!flagRecvPK.Is(bit)) return;
    if (handedOver_) return;
    // Set before `next` runs, so a late or repeated answer, or a call made from within `next`,
    // cannot hand over twice.
    handedOver_ = true;
    if (Login* login = Login::Ins()) {
        login->mState = Login::STATE::End;
        if (login->setup->next) login->setup->next();
        else engine::LogWarning("UserInfoPopUp: signed in, with no next scene to go to");
    }
}

// A case that returns has dealt with the error itself. One that breaks reaches the common ending,
// which wipes the password, shows the sign-in choice and reports the error. An error that cannot
// be read becomes a default Data::Error and takes the same switch.
void UserInfoPopUp::OnError(const Data::RecvPacket& packet) {
    const Data::Error error = Data::ReadError(packet).value_or(Data::Error{});
    const Login* login = Login::Ins();
    const std::string device = login ? login->setup->deviceId : "";
    const GameMgr* game = GameMgr::Ins();
    const int country = game ? static_cast<int>(game->CurrentCountry) : 1;
    using Data::ERRORCODE;
    switch (error.eErrorCode) {
    case ERRORCODE::NICKNAME_DUPLICATION:
    case ERRORCODE::NICKNAME_SLANG:
        // The player is signed in and stays on the nickname form to try another one.
        SetConfirmEnabled(false);
        ShowCommonError(packet);
        return;
    case ERRORCODE::HaveNotID:
    case ERRORCODE::Different_SKey:
        WipePendingPassword();
        // Only the e-mail sign-in has a form to return to. The other kinds break out to the common
        // ending and the sign-in choice.
        if (loginType == Data::LOGIN_TYPE::ZEB) {
            // The account service refused the e-mail and password: the form stays for another try.
            isAutoLogin = false;
            if (background_) background_->SetActive(true);
            ShowNickNameForm(false);
            ShowAccountForm(true);
            ShowCommonError(packet);
            return;
        }
        break;
    // The pending password is kept while the e-mail check runs, so a sign-up that succeeds can
    // still store it in OnSignedIn. The first callback feeds the answer back into ReceivePK; the
    // second gives up, wiping the password and showing the choice.
    case ERRORCODE::LOGINFAIL:
        // The e-mail account is valid but has no player yet: the e-mail check leads to the sign-up.
        if (auto* web = WebManager::Ins())
            web->StartRoutine(web->SendHttpsCheckEmail(liveness_.Guard([this](const Data::RecvPacket& p) { ReceivePK(p); }),
                                                       liveness_.Guard([this] {
                                                           WipePendingPassword();
                                                           ShowSignInChoice();
                                                       })));
        return;
    // No player exists for this Google account yet, so one is signed up from the service's
    // identity. The SIGNUP answer then takes the same way as a sign-in, through OnSignedIn.
    case ERRORCODE::LOGINFAIL_GOOGLE: {
        engine::SignInService* service = login ? login->setup->signIn : nullptr;
        Data::SignUpData body;
        body.strID = service ? service->Email() : "";
        body.strGameID = service ? service->UserId() : "";
        body.nCountry = country;
        body.strUUID = device;
        body.strProof = service ? service->IdToken() : "";
        SendPK(Data::PROTOCOLDATA::SIGNUP, "sign_up_google.php", engine::WriteRecord(body));
        return;
    }
    case ERRORCODE::LOGINFAIL_Guest: SendGuestSignUp(); return;
    // The sub code carries the guest id to use. It is stored and signed in with at once. A sub
    // code of one character or none is not taken as an id and falls to the common ending.
    case ERRORCODE::AlreadyID_Guset:
        if (error.eErrorCode_sub.size() > 1) {
            if (base::PreferenceStore* store = Store()) store->SetString("GUEST_PW", error.eErrorCode_sub);
            SendGuestLogin(error.eErrorCode_sub);
            return;
        }
        break;
    case ERRORCODE::LOGINFAIL_IOS:
    case ERRORCODE::LinkAccount_iOS: return;
    default: break;
    }
    // The choice is put up before the popup, so the player finds the sign-in buttons when the
    // message is dismissed.
    WipePendingPassword();
    ShowSignInChoice();
    ShowCommonError(packet);
}

}  // namespace online
