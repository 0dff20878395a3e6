// ShopScrollRow: one line of the shop's grid, three ShopScrollItems; line i shows entries 3i … 3i + 2
// of the tab, items past the end hidden, and the line hidden when it starts past the end.
#pragma once

#include <array>
#include <vector>

#include "content/shop.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class ShopScrollItem;

class ShopScrollRow final : public engine::Component {
public:
    void Set(int index, const std::vector<DB::Shop>& entries);
    void ResetUI();
    // The items that have an object, in order.
    std::vector<ShopScrollItem*> items() const;

    engine::GameObject* item0 = nullptr;  // ShopScrollItem
    engine::GameObject* item1 = nullptr;
    engine::GameObject* item2 = nullptr;

    static void DescribeFields(engine::FieldList<ShopScrollRow>& f) {
        f.Add("item0", &ShopScrollRow::item0);
        f.Add("item1", &ShopScrollRow::item1);
        f.Add("item2", &ShopScrollRow::item2);
        f.Method("ResetUI", &ShopScrollRow::ResetUI);
    }
};

}  // namespace app
