// Answer records written by the game server and read by the game. Parallel arrays are always sent
// with equal lengths: the game walks the first array and indexes the others.
#pragma once

#include <string>
#include <vector>

#include "engine/codec/json_record.h"

namespace Data {

// Holds the game server's answers as plain records, each followed by a RECORD_FIELDS list that
// names its members for the JSON codec. The records do no work of their own: GameMgr and
// MyBestScore take them and turn them into player state. Several spread a list over parallel
// arrays, where one position across the arrays makes one entry. A member added to a record has to
// be added to its list as well.
struct LoginDataResult {
    int LType = 0;
    std::string GameID;
    std::string NickName;
    std::string NickNameUID;
    int GameID_Number = 0;
    int SessionKey = 0;
    int GoldShoes = 0;
    int Shoes = 0;
    int RainbowShoes = 0;
    int PP = 0;
    // Experience comes as a total with no level beside it; MyInfo::SetTotalExp derives the level
    // from such a total.
    int TotalExp = 0;
    int Post = 0;
    int Attendance = 0;
    int NoShow = 0;
    std::string ServerTime;
};
RECORD_FIELDS(LoginDataResult, LType, GameID, NickName, NickNameUID, GameID_Number, SessionKey, GoldShoes, Shoes,
              RainbowShoes, PP, TotalExp, Post, Attendance, NoShow, ServerTime)

struct PlayerNickName {
    std::string strNick;
    std::string NickUID;
};
RECORD_FIELDS(PlayerNickName, strNick, NickUID)

struct CheckVersion {
    int version = 0;
    std::string CDN;
    int CDNIndex = 0;
    int isAlpha = 0;
};
RECORD_FIELDS(CheckVersion, version, CDN, CDNIndex, isAlpha)

struct CheckingInfo {
    std::string start;
    std::string end;
};
RECORD_FIELDS(CheckingInfo, start, end)

struct FreeAdsInfo {
    // Dates travel as text here, while MyInfo keeps its two ad limits as time points.
    std::string LimitAdsTime1;
    std::string LimitAdsTime2;
};
RECORD_FIELDS(FreeAdsInfo, LimitAdsTime1, LimitAdsTime2)

struct ReceiveFreeAds {
    int RewardMainType = 0;
    int RewardCount = 0;
    std::string LimitDate;
};
RECORD_FIELDS(ReceiveFreeAds, RewardMainType, RewardCount, LimitDate)

struct PlayerQuestInfo {
    // No family is sent for daily and weekly quests: GameMgr::SetMyQuest takes position 0 as
    // family 1, so the order of entries carries meaning. The unusual spelling is shared with the
    // field list and that method, so a rename has to reach them all.
    std::vector<int> nDeailyQuestIndex;
    // Progress towards the quest at the same position, or -1 once its reward has been taken.
    std::vector<int> nDeailyQuestAmount;
    std::vector<int> nWkeelyQuestIndex;
    std::vector<int> nWkeelyQuestAmount;
    // Achievement families are named outright, so their order is free and numbers may be skipped.
    std::vector<int> nGlobalQuestFamily;
    std::vector<int> nGlobalQuestIndex;
    std::vector<int> nGlobalQuestAmount;
};
RECORD_FIELDS(PlayerQuestInfo, nDeailyQuestIndex, nDeailyQuestAmount, nWkeelyQuestIndex, nWkeelyQuestAmount,
              nGlobalQuestFamily, nGlobalQuestIndex, nGlobalQuestAmount)

struct PlayerWeeklyCheckInfo {
    int Attendance = 0;
    int Show = 0;
    int MainType = 0;
    std::string SubType;
    int Value = 0;
};
RECORD_FIELDS(PlayerWeeklyCheckInfo, Attendance, Show, MainType, SubType, Value)

struct UnLockSongList {
    std::vector<std::string> SongIndex;
};
RECORD_FIELDS(UnLockSongList, SongIndex)

struct GetSSSRewardList {
    // One entry over the three arrays has the same parts as a GetSSSRewardInfo: song key, chart
    // type and level.
    std::vector<std::string> SongIndex;
    std::vector<int> StepType;
    std::vector<int> StepLevel;
};
RECORD_FIELDS(GetSSSRewardList, SongIndex, StepType, StepLevel)

struct BestScore {
    // The key looked up in the song table; if it is not found, MyBestScore::Set keeps just this
    // key and the world best.
    std::string SongIndex;
    // Together with StepLevel this names the chart. Entries may come in any order, and the first
    // match wins if a chart appears twice.
    std::vector<int> StepType;
    std::vector<int> StepLevel;
    std::vector<int> Score;
    std::vector<float> Accuracy;
    std::vector<int> Grade;
    std::string WorldBestNick;
    std::string WorldBestNickUID;
    // Belongs to the song as a whole, not to one of the charts above.
    int WorldBestScore = 0;
};
RECORD_FIELDS(BestScore, SongIndex, StepType, StepLevel, Score, Accuracy, Grade, WorldBestNick, WorldBestNickUID,
              WorldBestScore)

struct UnLockSongIndex {
    std::string SongIndex;
    int MainType = 0;
    int Value = 0;
};
RECORD_FIELDS(UnLockSongIndex, SongIndex, MainType, Value)

struct ReceivePlayStart {
    std::string SongIndex;
    int Level = 0;
    int Type = 0;
    int M = 0;
    int L = 0;
    int S = 0;
    std::string LastPlayDate;
};
RECORD_FIELDS(ReceivePlayStart, SongIndex, Level, Type, M, L, S, LastPlayDate)

struct ReceiveResult {
    // A number of Data::SONG_GRADE; it selects which quest counter the play raises.
    int Grade = 0;
    int Score = 0;
    float Accuracy = 0;
    bool IsMyBest = false;
    int MyBestGrade = 0;
    // Copied with the best grade and accuracy over the stored item of the chart that was sent,
    // whether or not IsMyBest is set.
    int MyBestScore = 0;
    float MyBestAccuracy = 0;
    bool IsWorldBest = false;
    int WorldBestScore = 0;
    float WorldBestAccuracy = 0;
    int WorldBestTotalScore = 0;
    std::string WorldBestTotalScoreNickname;
    // This and the next three are totals held after the play, not amounts gained. The game sets
    // its goods to them and gets the shoe change by subtraction.
    int Shoes = 0;
    int GoldShoes = 0;
    int RainbowShoes = 0;
    int PP = 0;
    // Overwritten in the game's copy by comparing the level before and after TotalExp is applied.
    bool IsLevelUp = false;
    int TotalExp = 0;
    // Also overwritten, with the new total minus the old one.
    int AddExp = 0;
    int AddShoes = 0;
    int SSSReward = 0;
    // A DB::REWARD_TYPE number. Only Music is acted on when the result is applied, because other
    // drops are already in the totals above.
    int Drop1MainType = 0;
    std::string Drop1SubType;
    int Drop1Value = 0;
    int Drop2MainType = 0;
    std::string Drop2SubType;
    int Drop2Value = 0;
};
RECORD_FIELDS(ReceiveResult, Grade, Score, Accuracy, IsMyBest, MyBestGrade, MyBestScore, MyBestAccuracy, IsWorldBest,
              WorldBestScore, WorldBestAccuracy, WorldBestTotalScore, WorldBestTotalScoreNickname, Shoes, GoldShoes,
              RainbowShoes, PP, IsLevelUp, TotalExp, AddExp, AddShoes, SSSReward, Drop1MainType, Drop1SubType,
              Drop1Value, Drop2MainType, Drop2SubType, Drop2Value)

struct RewardCouponInfo {
    int reward_main_type = 0;
    std::string reward_sub_type;
    int reward_value = 0;
};
RECORD_FIELDS(RewardCouponInfo, reward_main_type, reward_sub_type, reward_value)

struct ReceiveUnlockReward {
    int RewardMainType = 0;
    int RewardCount = 0;
    int RewardValue = 0;
};
RECORD_FIELDS(ReceiveUnlockReward, RewardMainType, RewardCount, RewardValue)

struct ReceiveQuestReward {
    // Kind, family, quest and amount line up with the arguments of the GameMgr::SetMyQuest
    // overload for a single family.
    int Kind = 0;
    int Family = 0;
    int Quest = 0;
    int Amount = 0;
    int RMainType = 0;
    std::string RSubType;
    int Value = 0;
};
RECORD_FIELDS(ReceiveQuestReward, Kind, Family, Quest, Amount, RMainType, RSubType, Value)

struct ReceiveBuyShop {
    int shop_index = 0;
    int pay_type = 0;
    int pay_value = 0;
    // A purchase has room for two rewards, each with a main type, a text sub type and a value.
    int reward_main_type1 = 0;
    std::string reward_sub_type1;
    int reward_value1 = 0;
    int reward_main_type2 = 0;
    std::string reward_sub_type2;
    int reward_value2 = 0;
};
RECORD_FIELDS(ReceiveBuyShop, shop_index, pay_type, pay_value, reward_main_type1, reward_sub_type1, reward_value1,
              reward_main_type2, reward_sub_type2, reward_value2)

struct ReceiveLimitBuyShop {
    // One position over the three arrays has the parts of a ShopLimitBuy: shop id, purchase count
    // and reset date.
    std::vector<int> shop_index;
    std::vector<int> limit_count;
    // Still text here, whereas ShopLimitBuy holds a time point; ParseServerDate gives no value for
    // a malformed or empty date, so its result needs a test.
    std::vector<std::string> next_reset_date;
};
RECORD_FIELDS(ReceiveLimitBuyShop, shop_index, limit_count, next_reset_date)

struct ReceiveEventReward {
    int RewardMainType = 0;
    int RewardValue = 0;
    int EventType = 0;
};
RECORD_FIELDS(ReceiveEventReward, RewardMainType, RewardValue, EventType)

}  // namespace Data
