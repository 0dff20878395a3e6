// Registration of the online component types.
#include "online/game/online_components.h"

#include "online/game/game_mgr.h"
#include "online/web/web_manager.h"

namespace online {

void RegisterOnlineComponents(engine::ComponentRegistry& registry) {
    registry.Register<GameMgr>("GameMgr");
    registry.Register<WebManager>("WebManager");
}

}  // namespace online
