// Drop chance, roll and pick.
#include "server/service/play/drop_roll.h"

#include <algorithm>

#include "server/service/play/play_items.h"

namespace server {

// Works out the chance of a drop, rolls it and picks the song, with all randomness drawn from the
// PlayDice passed in. A rate of 0.2 with an effect value of 50 gives 0.2 x 1.5 = 0.3.
double DropChance(const GameTables& tables, int playerLevel, int luckRiseCount) {
    double rate = 0;
    for (const auto& row : tables.exp)
        if (row.level == playerLevel) rate = row.dropRate;
    const CheerRow* luck = CheerFor(tables, 1, luckRiseCount);
    const double rise = luck ? luck->effectValue : 0;
    return std::clamp(rate * (1 + rise / 100), 0.0, 1.0);
}

bool RollDrop(PlayDice& dice, double chance) {
    // A chance of 1 wins and 0 loses whatever the dice say.
    if (chance >= 1) return true;
    if (chance <= 0) return false;
    // Unit stays below 1, so the strict comparison wins with exactly the given chance.
    return dice.Unit() < chance;
}

std::string PickDropSong(const GameTables& tables, const std::set<std::string>& owned, PlayDice& dice) {
    std::vector<const std::string*> pool;
    for (const auto& song : tables.songs)
        if (song.lockType == 3 && !owned.contains(song.id)) pool.push_back(&song.id);
    // Below needs at least 1, so an empty pool must return first.
    if (pool.empty()) return "";
    return *pool[dice.Below(static_cast<std::uint32_t>(pool.size()))];
}

}  // namespace server
