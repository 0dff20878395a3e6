// The server's copy of the game tables (--tables FILE: the content build's server-tables.json, made
// from the same sources as the game's tables, stamped with the build's table version). Enums are
// their integer values, as the protocol sends them. The server decides prices, rewards, levels and
// chart validity from these rows only, never from a request.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/result.h"

namespace server {

struct SongRow {
    std::string id;
    int lockType = 0;   // Song.LOCK_TYPE: 0 None, 1 GoldShoes, 2 Shoes, 3 Drop, 4 RainbowShoes, 5 PP, 7 Daily
    int lockValue = 0;
    int channel = 0;
    std::vector<int> levels[2];  // [0] single, [1] double
};

struct QuestRow {
    int id = 0;
    int family = 0;
    int kind = 0;  // 0 daily, 1 weekly, 2 achievement
    int type = 0;  // Quest.TYPE
    int value = 0;
    int nextQuest = 0;
    int rewardMainType = 0;
    std::string rewardSubType;
    int rewardValue = 0;
};

struct ShopRow {
    int id = 0;
    int tab = 0;  // the group key: tab + 1
    int category = 0;
    int rewardMainType[2] = {0, 0};
    std::string rewardSubType[2];
    int rewardValue[2] = {0, 0};
    int rewardValueBonus[2] = {0, 0};
    int payType = 0;
    int payValue = 0;
    int limitType = 0;  // 0 unlimited, 1 week, 2 month, 3 account
    int limitCount = 0;
    int destination = 0;
};

struct ExpRow {
    int level = 0;
    int totalExp = 0;  // the total at which this level ends
    double dropRate = 0;
};

struct CheerRow {
    int effectValue = 0;
    int pp = 0;  // the price of n items, n = the row's position from 1
};

struct CheckRow {
    int mainType = 0;
    std::string subType;
    int value = 0;
};

struct GameTables {
    std::string version;
    // Normalised (NFC, ASCII lower case) whole names.
    std::set<std::string> filterNames;

    std::vector<SongRow> songs;                  // table order
    std::map<std::string, std::size_t> songIndex;  // song id → position in `songs`
    std::vector<QuestRow> quests;                // by kind, then family, in file order
    std::vector<ShopRow> shop;
    std::vector<ExpRow> exp;                     // level order
    std::vector<CheerRow> cheers[3];             // [kind][n - 1]: 0 miss defence, 1 luck rise, 2 SSS reward
    std::map<int, CheckRow> check;               // attendance counter n (not a multiple of 21) → reward
    std::map<int, CheckRow> checkSong;           // cycle c → the day-21 reward

    const SongRow* FindSong(const std::string& id) const;
    const ShopRow* FindShop(int id) const;
};

base::Result<GameTables> LoadGameTables(const std::string& path);

}  // namespace server
