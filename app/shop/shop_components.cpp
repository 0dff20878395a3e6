/*
 * Binds the shop's component classes to the names by which its template refers to them, so a name
 * changed here must also change in the template.
 */
#include "app/shop/shop_components.h"

#include "app/shop/shop_buy_popup.h"
#include "app/shop/shop_main.h"
#include "app/shop/shop_scroll_item.h"
#include "app/shop/shop_scroll_row.h"
#include "engine/scene/component_registry.h"

namespace app {

void RegisterShopComponents(engine::ComponentRegistry& registry) {
    registry.Register<ShopMain>("ShopMain");
    registry.Register<ShopScrollRow>("ShopScrollRow");
    registry.Register<ShopScrollItem>("ShopScrollItem");
    registry.Register<ShopBuyPopup>("ShopBuyPopup");
}

}  // namespace app
