// The economy's tables.
#include "server/store/game_schema.h"

namespace server {

std::string_view EconomySchema() { return ""; }

}  // namespace server
