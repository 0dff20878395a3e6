// The parts of a player's row the economy reads, inside the request's transaction.
#pragma once

#include <string>

#include "server/service/game_tx.h"

namespace server {

struct EconomyPlayer {
    Goods goods;
    int totalExp = 0;
    int attendanceCount = 0;
    std::string lastAttendanceDay;  // "yyyy-MM-dd" or ""
    int levelupRewardedLevel = 0;
    long long lastLoginAt = 0;
    long long prevLoginAt = 0;
    int loginType = 0;
    int country = 0;
};

Outcome<EconomyPlayer> ReadEconomyPlayer(GameTx& tx);

// The balance of a goods kind (REWARD_TYPE 1, 2, 4, 5); -1 for a kind that is no goods.
long long Balance(const Goods& goods, int kind);
bool IsGoodsKind(int kind);

}  // namespace server
