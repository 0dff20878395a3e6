// One line of the shop's grid.
#include "app/shop/shop_scroll_row.h"

#include "app/shop/shop_scroll_item.h"
#include "engine/scene/game_object.h"

namespace app {

std::vector<ShopScrollItem*> ShopScrollRow::items() const {
    std::vector<ShopScrollItem*> out;
    // A missing object or component is skipped, so the list can be shorter than three and later
    // items move up in it.
    for (engine::GameObject* o : {item0, item1, item2})
        if (auto* item = o ? o->GetComponent<ShopScrollItem>() : nullptr) out.push_back(item);
    return out;
}

void ShopScrollRow::Set(int index, const std::vector<DB::Shop>& entries) {
    const std::vector<ShopScrollItem*> list = items();
    const std::size_t n = list.size();
    const std::size_t first = static_cast<std::size_t>(index < 0 ? 0 : index) * n;
    if (n == 0 || index < 0 || first >= entries.size()) {
        gameObject().SetActive(false);
        return;
    }
    // The line goes active before its items, because they draw only while active in the hierarchy.
    gameObject().SetActive(true);
    for (std::size_t k = 0; k < n; ++k) {
        if (first + k < entries.size()) list[k]->Set(entries[first + k]);
        else list[k]->gameObject().SetActive(false);
    }
}

void ShopScrollRow::ResetUI() {
    for (ShopScrollItem* item : items()) item->ResetUI();
}

}  // namespace app
