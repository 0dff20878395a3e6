// The economy's endpoints: events, ads, song list and unlocks, attendance, quests, shop, coupons.
#include "server/http/game_handlers.h"

namespace server {

void AddEconomyHandlers(GameHandlers&) {}

}  // namespace server
