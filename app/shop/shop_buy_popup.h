// ShopBuyPopup: the question before a purchase ("ShopPopup.Desc" with the row's name, the price and its
// goods icon). Buy checks the goods (too few: the lack-of-goods notice, nothing sent) and sends
// BUY_SHOP; its buy button stays disabled until the answer, so a double tap buys once. The answer pays,
// grants the rewards through the game state, shows them on the song screen's reward chain, redraws the
// shop and closes this popup; a refusal shows the common error and leaves it open.
//
// Keys: Enter buys (the default button), Escape cancels.
#pragma once

#include <functional>

#include "app/popup/ui_base_popup.h"
#include "content/shop.h"
#include "engine/core/liveness.h"
#include "engine/core/signal.h"
#include "online/protocol/packets.h"

namespace engine {
class UiFocusGroup;
}

namespace app {

class ShopBuyPopup final : public UIBasePopup {
public:
    void Open(const DB::Shop& entry);
    void OnClick_Buy() { Buy(entry_); }
    // False when nothing was sent (too few goods, an answer still out, no web manager).
    bool Buy(const DB::Shop& entry);
    void OnClick_Cancel() { Close(); }
    void ReceivePK(const Data::RecvPacket& packet);

    const DB::Shop& entry() const { return entry_; }
    bool isSending() const { return sending_; }

    // Runs after a purchase's rewards were handed to the game state (set by the shop).
    std::function<void()> onBought;

    engine::GameObject* desc = nullptr;          // Label
    engine::GameObject* payIcon = nullptr;       // SpriteRenderer
    engine::GameObject* price = nullptr;         // Label
    engine::GameObject* buyButton = nullptr;     // Button
    engine::GameObject* cancelButton = nullptr;  // Button

    void Start() override;

    static void DescribeFields(engine::FieldList<ShopBuyPopup>& f) {
        f.Add("desc", &ShopBuyPopup::desc);
        f.Add("payIcon", &ShopBuyPopup::payIcon);
        f.Add("price", &ShopBuyPopup::price);
        f.Add("buyButton", &ShopBuyPopup::buyButton);
        f.Add("cancelButton", &ShopBuyPopup::cancelButton);
        f.Method("OnClick_Buy", &ShopBuyPopup::OnClick_Buy);
        f.Method("OnClick_Cancel", &ShopBuyPopup::OnClick_Cancel);
    }

private:
    void ReceiveBuyShop(const Data::RecvPacket& packet);
    void EnableBuy(bool enabled);

    DB::Shop entry_;
    bool sending_ = false;
    std::vector<engine::ScopedConnection> connections_;
    engine::Liveness liveness_;
};

}  // namespace app
