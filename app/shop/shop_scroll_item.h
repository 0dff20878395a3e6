// ShopScrollItem: one shop row's card: its icon (or, for a season-song row, the season decoration), its
// name, its limit ("Bought {0} of {1}") or sold-out mark, the price with its goods icon, and the buy
// button, which opens the shop's buy popup with the row.
#pragma once

#include <string>

#include "content/shop.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class ShopScrollItem final : public engine::Component {
public:
    // Shows the item with `entry` and draws it.
    void Set(const DB::Shop& entry);
    // Redraws from the game state (the limits, the songs owned); nothing while hidden.
    void ResetUI();
    // Opens the buy popup with the entry.
    void OnClick_Buy();

    const DB::Shop& entry() const { return entry_; }
    int limitCount() const { return limitCount_; }
    bool soldOut() const;

    engine::GameObject* icon = nullptr;        // SpriteRenderer: the row's picture (resource-path table)
    engine::GameObject* seasonIcon = nullptr;  // SeasonIconObject: shown for season-song rows instead
    engine::GameObject* eyecatch1 = nullptr;   // the first song's mark
    engine::GameObject* eyecatch2 = nullptr;   // SpriteRenderer: the second reward's goods or song
    engine::GameObject* eyecatch2Bar = nullptr;  // shown when the second reward is a song too
    engine::GameObject* limitLabel = nullptr;  // Label: "Shop.LimitCount"
    engine::GameObject* desc0 = nullptr;       // Label: the name, under limit group 0
    engine::GameObject* desc1 = nullptr;       // Label: the name, under limit group 1
    engine::GameObject* limitGroup0 = nullptr; // unlimited rows
    engine::GameObject* limitGroup1 = nullptr; // limited rows (with the limit label)
    engine::GameObject* payIcon = nullptr;     // SpriteRenderer
    engine::GameObject* price = nullptr;       // Label
    engine::GameObject* buyButton = nullptr;   // Button
    engine::GameObject* soldOutMark = nullptr;

    void Start() override;

    static void DescribeFields(engine::FieldList<ShopScrollItem>& f) {
        f.Add("icon", &ShopScrollItem::icon);
        f.Add("seasonIcon", &ShopScrollItem::seasonIcon);
        f.Add("eyecatch1", &ShopScrollItem::eyecatch1);
        f.Add("eyecatch2", &ShopScrollItem::eyecatch2);
        f.Add("eyecatch2Bar", &ShopScrollItem::eyecatch2Bar);
        f.Add("limitLabel", &ShopScrollItem::limitLabel);
        f.Add("desc0", &ShopScrollItem::desc0);
        f.Add("desc1", &ShopScrollItem::desc1);
        f.Add("limitGroup0", &ShopScrollItem::limitGroup0);
        f.Add("limitGroup1", &ShopScrollItem::limitGroup1);
        f.Add("payIcon", &ShopScrollItem::payIcon);
        f.Add("price", &ShopScrollItem::price);
        f.Add("buyButton", &ShopScrollItem::buyButton);
        f.Add("soldOutMark", &ShopScrollItem::soldOutMark);
        f.Method("OnClick_Buy", &ShopScrollItem::OnClick_Buy);
    }

private:
    void SetSeasonSong();
    void SetPlain();

    DB::Shop entry_;
    int limitCount_ = 0;
    std::string currentImageID_;
    engine::ScopedConnection click_;
};

}  // namespace app
