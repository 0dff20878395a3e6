// Reading the tables into what a load player may do.
#include "load_plan.h"

namespace load {
namespace {

// Lock types that need the song in the player's set before it can be played; others are free.
bool NeedsUnlock(int lockType) {
    // Type 6 is absent from this list, so it counts as free like any unlisted value.
    return lockType == 1 || lockType == 2 || lockType == 3 || lockType == 4 || lockType == 5 || lockType == 7;
}

bool RewardIsGoods(int kind) { return kind == 0 || GoodsIndex(kind) >= 0; }

}  // namespace

int GoodsIndex(int rewardType) {
    switch (rewardType) {
        case 1: return 0;
        case 2: return 1;
        case 4: return 2;
        case 5: return 3;
        default: return -1;
    }
}

base::Result<LoadPlan> MakeLoadPlan(const std::string& tablesPath) {
    auto tables = server::LoadGameTables(tablesPath);
    if (!tables) return tables.error();
    LoadPlan plan;
    // The tables must be in their final place before the loops below, which store pointers to
    // their rows.
    plan.tables = std::move(tables.value());
    for (const auto& song : plan.tables.songs) {
        // Charts are kept for locked songs as well, so they can be looked up by song id after an
        // unlock.
        auto& charts = plan.charts[song.id];
        for (int type = 0; type < 2; ++type)
            for (int level : song.levels[type]) charts.push_back({song.id, type, level});
        if (!NeedsUnlock(song.lockType)) plan.freeCharts.insert(plan.freeCharts.end(), charts.begin(), charts.end());
        // Lock types 1, 2, 4 and 5 pass here, and all four need an unlock, so no song is both free
        // and unlockable. Types 3 and 7 end up in neither list.
        if (GoodsIndex(song.lockType) >= 0 && song.lockValue > 0 && !charts.empty()) plan.unlockable.push_back(&song);
    }
    for (const auto& row : plan.tables.shop) {
        if (GoodsIndex(row.payType) < 0 || row.payValue <= 0 || row.limitType != 0) continue;
        if (!RewardIsGoods(row.rewardMainType[0]) || !RewardIsGoods(row.rewardMainType[1])) continue;
        plan.shop.push_back(&row);
    }
    // If two rows share an id, the later one wins.
    for (const auto& quest : plan.tables.quests) plan.quests[quest.id] = &quest;
    if (plan.freeCharts.empty())
        return base::Error{tablesPath + ": no song that every player may play (a free song with a level)"};
    return plan;
}

}  // namespace load
