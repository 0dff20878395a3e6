// The small records of the player state: quest progress, SSS-reward holdings, shop purchase limits and
// rewards waiting to be shown.
#pragma once

#include <chrono>
#include <string>

namespace online {

using TimePoint = std::chrono::system_clock::time_point;

struct QuestInfo {
    int Index = 0;  // id of the family's current quest
    int Value = 0;  // progress; -1 once that quest's reward has been taken
};

struct GetSSSRewardInfo {
    std::string Index;  // song key
    int Step = 0;       // chart type
    int Level = 0;
};

struct ShopLimitBuy {
    int Index = 0;  // shop id
    int Count = 0;  // purchases in the current period
    TimePoint NextResetDate{};
};

struct RewardInfo {
    int MainType = 0;  // DB::REWARD_TYPE
    std::string SubType;
    int Value = 0;
    int ShowType = 0;  // which text the reward popup shows
};

}  // namespace online
