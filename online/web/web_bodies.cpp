// The request bodies the web manager builds from the player state and the play settings.
#include "engine/codec/json_record.h"
#include "online/game/game_mgr.h"
#include "online/protocol/request_records.h"
#include "online/web/web_manager.h"

namespace online {

namespace {

int PlayerNumber() {
    const GameMgr* game = GameMgr::Ins();
    return game ? game->MyInfo.GameID_Number : -1;
}

}  // namespace

std::string WebManager::MakeToJson() { return engine::WriteRecord(Data::GameIDNumberRequest{PlayerNumber()}); }

std::string WebManager::MakeSongIndexToJson(const std::string& songIndex) {
    // The braces fill fields by position, so reordering the record's members would change what is
    // sent.
    return engine::WriteRecord(Data::SendBestScore{PlayerNumber(), songIndex});
}

// strProof is not set here and goes out as an empty string.
std::string WebManager::MakeLogInDataToJson(const std::string& id, const std::string& deviceId, const std::string& email,
                                            bool portrait) {
    Data::LogInData data;
    data.strID = id;
    data.strUUID = deviceId;
    data.strEmail = email;
    data.Portrait = portrait;
    return engine::WriteRecord(data);
}

std::string WebManager::MakeSignUpDataToJson(const std::string& id, const std::string& gameId, int country,
                                             const std::string& deviceId) {
    Data::SignUpData data;
    data.strID = id;
    data.strGameID = gameId;
    data.nCountry = country;
    data.strUUID = deviceId;
    return engine::WriteRecord(data);
}

std::string WebManager::MakeNickNameDataToJson(const std::string& nick) {
    return engine::WriteRecord(Data::NickName{PlayerNumber(), nick});
}

std::string WebManager::MakePlayStartToJson(const Data::PlaySong& song) {
    Data::SendPlayStart data;
    data.strSongIndex = song.Index;
    data.nStepLevel = song.Level;
    data.nStepType = song.Type;
    if (const GameMgr* game = GameMgr::Ins()) {
        data.MissDefence = game->PlaySettingInfo.MissDefence();
        data.LuckRise = game->PlaySettingInfo.LuckRise();
        data.SSSReward = game->PlaySettingInfo.SSSReward();
    }
    return engine::WriteRecord(data);
}

// The login type is the manager's static one, set by SetSessionKey, so a body built before sign-in
// carries None. It is cast because the record holds a plain int.
std::string WebManager::MakeEventDataToJson(int eventType) {
    return engine::WriteRecord(Data::ReceiveEventData{static_cast<int>(LoginType), eventType});
}

// This Key is the coupon text inside the body, separate from the envelope's Key, which holds the
// game ID.
std::string WebManager::MakeCheckCouponRequestToJson(const std::string& key) {
    return engine::WriteRecord(Data::CheckCouponRequest{key});
}

}  // namespace online
