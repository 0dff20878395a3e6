// What the players of a load run may do, read from the tables the servers run on: the charts that are
// free to play, the songs a player can unlock (and then play), shop rows paid and rewarded in goods,
// and the quest rows by id. A player only sends what these rows make legal, so every ERROR is a fault.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "server/config/game_tables.h"
#include "base/result.h"

namespace load {

struct Chart {
    std::string song;
    int type = 0;  // 0 single, 1 double
    int level = 0;
};

// The row pointers point into `tables`, whose vectors keep their elements when the plan is moved.
struct LoadPlan {
    server::GameTables tables;
    std::vector<Chart> freeCharts;                     // songs any player may play
    std::map<std::string, std::vector<Chart>> charts;  // every song's charts
    std::vector<const server::SongRow*> unlockable;    // paid in goods (gold shoes, shoes, rainbow shoes, PP)
    std::vector<const server::ShopRow*> shop;          // unlimited rows paid in goods, rewards only goods
    std::map<int, const server::QuestRow*> quests;     // by quest id
};

// The plan of a tables file; refused when it has no chart any player can play.
base::Result<LoadPlan> MakeLoadPlan(const std::string& tablesPath);

// REWARD_TYPE 1, 2, 4, 5 → goods index 0..3; -1 for everything else.
int GoodsIndex(int rewardType);

}  // namespace load
