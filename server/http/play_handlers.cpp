// The play endpoints: play start and end, best scores, the SSS reward list.
#include "server/http/game_handlers.h"

namespace server {

void AddPlayHandlers(GameHandlers&) {}

}  // namespace server
