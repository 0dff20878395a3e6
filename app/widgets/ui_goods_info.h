// UIGoodsInfo: the player's amount of one goods (`type`: 0 gold shoes, 1 shoes, 2 rainbow shoes, 3 PP)
// with its icon. At start it shows the amount ("###,##0") and listens to the goods-changed event; a
// change of its goods counts from the shown to the new amount over `moveTime` seconds (a decrease shows
// at once).
#pragma once

#include <string>

#include "app/widgets/goods_count.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {
class GameObject;
}

namespace app {

class UIGoodsInfo : public engine::Component {
public:
    int type = 0;
    engine::GameObject* icon = nullptr;   // SpriteRenderer
    engine::GameObject* value = nullptr;  // Label
    float moveTime = 0.5f;

    // The icon sprite of a goods type ("" outside 0..3).
    static std::string IconName(int type);

    void Start() override;
    void Update() override;
    // From the goods-changed event: only its own type counts.
    void Set(int goodsType, int amount);
    const GoodsCount& count() const { return count_; }

    static void DescribeFields(engine::FieldList<UIGoodsInfo>& f) {
        // "type" names the component in a template, so the goods type is "goodsType" there.
        f.Add("goodsType", &UIGoodsInfo::type);
        f.Add("icon", &UIGoodsInfo::icon);
        f.Add("value", &UIGoodsInfo::value);
        f.Add("moveTime", &UIGoodsInfo::moveTime);
    }

private:
    void ShowValue();
    GoodsCount count_;
    engine::ScopedConnection goods_;
};

}  // namespace app
