// Body records written by the game and read by the server.
#pragma once

#include <string>

#include "engine/codec/json_record.h"

namespace Data {

struct GameIDNumberRequest {
    int GameIDNumber = 0;
};
RECORD_FIELDS(GameIDNumberRequest, GameIDNumber)

// One record for two exchanges: a score query and an unlock; only the endpoint tells them apart.
struct SendBestScore {
    int GameIDNumber = 0;
    std::string SongIndex;
};
RECORD_FIELDS(SendBestScore, GameIDNumber, SongIndex)

// strProof is this system's addition: the signed proof of identity from the account service (e-mail
// accounts) or the sign-in service's id token (Google). Readers that predate it ignore it.
struct LogInData {
    std::string strID;
    std::string strUUID;
    std::string strEmail;
    bool Portrait = false;
    std::string strProof;
};
RECORD_FIELDS(LogInData, strID, strUUID, strEmail, Portrait, strProof)

struct SignUpData {
    std::string strID;
    std::string strGameID;
    int nCountry = 0;
    std::string strUUID;
    std::string strProof;
};
RECORD_FIELDS(SignUpData, strID, strGameID, nCountry, strUUID, strProof)

struct NickName {
    int GameIDNumber = 0;
    std::string strNick;
};
RECORD_FIELDS(NickName, GameIDNumber, strNick)

// Written by the game in spite of its name.
struct ReceiveEventData {
    int LoginType = 0;
    int EventType = 0;
};
RECORD_FIELDS(ReceiveEventData, LoginType, EventType)

struct SendPlayStart {
    std::string strSongIndex;
    int nStepLevel = 0;
    int nStepType = 0;
    int MissDefence = 0;
    int LuckRise = 0;
    int SSSReward = 0;
};
RECORD_FIELDS(SendPlayStart, strSongIndex, nStepLevel, nStepType, MissDefence, LuckRise, SSSReward)

struct SendResult {
    std::string strSongIndex;
    int nStepLevel = 0;
    int nStepType = 0;
    int nScore = 0;
    int nPerfect1 = 0;
    int nPerfect2 = 0;
    int nGreat = 0;
    int nGood = 0;
    int nBad = 0;
    int nMiss = 0;
    int nMaxCombo = 0;
    int Result = 0;

    // The sum of the six judgement counts, in 64 bits so that forged counts cannot overflow it.
    long long GetMaxStepCount() const {
        return static_cast<long long>(nPerfect1) + nPerfect2 + nGreat + nGood + nBad + nMiss;
    }
};
RECORD_FIELDS(SendResult, strSongIndex, nStepLevel, nStepType, nScore, nPerfect1, nPerfect2, nGreat, nGood,
              nBad, nMiss, nMaxCombo, Result)

struct CheckCouponRequest {
    std::string Key;
};
RECORD_FIELDS(CheckCouponRequest, Key)

struct SendQuestReward {
    int Kind = 0;
    int Family = 0;
    int Quest = 0;
};
RECORD_FIELDS(SendQuestReward, Kind, Family, Quest)

struct SendBuyShop {
    int ShopIdx = 0;
};
RECORD_FIELDS(SendBuyShop, ShopIdx)

}  // namespace Data
