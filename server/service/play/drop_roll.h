// The one drop roll of a completed play. The chance is min(1, DropRate x (1 + luck / 100)): DropRate
// of the player's level row read as a fraction, luck rise's Effect_Value as a relative percent. A won
// roll gives a Drop-lock song the player does not own, picked evenly, or shoes when every drop song is
// owned.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "server/config/game_tables.h"
#include "server/service/play/play_dice.h"

namespace server {

// 0 when the level has no row.
double DropChance(const GameTables& tables, int playerLevel, int luckRiseCount);

bool RollDrop(PlayDice& dice, double chance);

// A drop song the player lacks, in table order by the dice, or "" when every one is owned.
std::string PickDropSong(const GameTables& tables, const std::set<std::string>& owned, PlayDice& dice);

}  // namespace server
