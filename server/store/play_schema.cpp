// The play tables.
#include "server/store/game_schema.h"

namespace server {

std::string_view PlaySchema() { return ""; }

}  // namespace server
