// The goods display.
#include "app/widgets/ui_goods_info.h"

#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "online/game/game_mgr.h"

namespace app {

// Shows one goods amount and keeps it current. Start sets the icon, reads the amount and connects
// to UpdateGoods. The event reaches Set, which gives count_ a new target, and Update steps count_
// by real time and rewrites the label while it is counting.
std::string UIGoodsInfo::IconName(int type) {
    static const char* const kIcons[] = {"money_icon_goldshoes", "money_icon_shoes", "money_icon_RBshoes",
                                         "money_icon_pp"};
    return type >= 0 && type < 4 ? kIcons[type] : "";
}

void UIGoodsInfo::Start() {
    if (auto* sprite = icon ? icon->GetComponent<engine::SpriteRenderer>() : nullptr)
        sprite->set_sprite(IconName(type));
    int amount = 0;
    // Without a GameMgr the display starts at 0 and no event is connected.
    if (auto* gm = online::GameMgr::Ins()) {
        // The range is checked before the cast, which would turn -1 into a huge index.
        if (type >= 0 && type < 4) amount = gm->MyInfo.Goods[static_cast<size_t>(type)];
        goods_ = gm->UpdateGoods.Connect(
            [this](Data::GOODS kind, int amount) { Set(static_cast<int>(kind), amount); });
    }
    count_.Reset(amount);
    ShowValue();
}

void UIGoodsInfo::Set(int goodsType, int amount) {
    if (goodsType != type) return;
    count_.CountTo(amount, moveTime);
}

void UIGoodsInfo::Update() {
    if (!count_.counting()) return;
    count_.Step(clocks().real_delta);
    ShowValue();
}

void UIGoodsInfo::ShowValue() {
    if (auto* label = value ? value->GetComponent<engine::Label>() : nullptr)
        label->set_text(GoodsCount::Format(count_.shown()));
}

}  // namespace app
