// The shop's purchase question and the purchase.
#include "app/shop/shop_buy_popup.h"

#include "app/popup/text_wrap.h"
#include "app/shop/shop_rules.h"
#include "content/db_mgr.h"
#include "engine/codec/json_record.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/text/text_format.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_group.h"
#include "online/game/game_mgr.h"
#include "online/protocol/request_records.h"
#include "online/web/common_error.h"
#include "online/web/web_manager.h"

namespace app {
namespace {

using Data::PROTOCOLDATA;

// Null for an unset object as well as for one without a Button.
engine::Button* ButtonOf(engine::GameObject* object) { return object ? object->GetComponent<engine::Button>() : nullptr; }

void SetText(engine::GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<engine::Label>() : nullptr) label->set_text(text);
}

}  // namespace

void ShopBuyPopup::Start() {
    if (auto* b = ButtonOf(buyButton)) connections_.emplace_back(b->on_click.Connect([this] { OnClick_Buy(); }));
    if (auto* b = ButtonOf(cancelButton)) connections_.emplace_back(b->on_click.Connect([this] { OnClick_Cancel(); }));
    if (auto* keys = gameObject().GetComponent<engine::UiFocusGroup>()) {
        keys->AddButton(ButtonOf(buyButton));
        keys->AddButton(ButtonOf(cancelButton));
        keys->set_default_button(ButtonOf(buyButton));
        keys->set_cancel_button(ButtonOf(cancelButton));
    }
}

void ShopBuyPopup::Open(const DB::Shop& entry) {
    // The row is copied, so a later tap on Buy uses the entry that was shown, whatever the caller
    // does with its own afterwards.
    entry_ = entry;
    const auto& db = content::DBMgr::Ins();
    SetText(desc, WrapText(engine::FormatText(db.GetString("ShopPopup.Desc"), db.GetString(entry.Name)), 40));
    if (auto* sprite = payIcon ? payIcon->GetComponent<engine::SpriteRenderer>() : nullptr)
        sprite->set_sprite(ShopRules::PayIcon(entry.PayType));
    SetText(price, ShopRules::PriceText(entry.PayValue));
    // If the popup is opened again while an answer is still out, the button stays disabled.
    // ReceivePK enables it.
    EnableBuy(!sending_);
    UIBasePopup::Open(IsOpen());
}

void ShopBuyPopup::EnableBuy(bool enabled) {
    if (auto* b = ButtonOf(buyButton)) b->set_isEnabled(enabled);
}

// All checks come before sending_ is set, so every return of false leaves that flag untouched and
// a failed check cannot lock the button.
bool ShopBuyPopup::Buy(const DB::Shop& entry) {
    if (sending_) return false;
    auto* game = online::GameMgr::Ins();
    if (!game) return false;
    if (!game->IsEnablePay(entry.PayType, entry.PayValue)) {
        // No request: the server would refuse it (27) and nothing would change.
        game->OpenErrorPopup(content::DBMgr::Ins().GetString("Error.BuyShopLackOfGoods"));
        return false;
    }
    auto* web = online::WebManager::Ins();
    if (!web) {
        engine::LogError("ShopBuyPopup: no web manager for buy_shop.php");
        return false;
    }
    // Disabled until the answer: a second tap cannot buy twice (the server counts every request).
    sending_ = true;
    EnableBuy(false);
    Data::SendBuyShop body;
    body.ShopIdx = entry.ID;
    // The flag is set before this call, so an answer can only clear it, however soon it comes. The
    // callback uses this popup, hence the liveness guard: the popup may be gone by the time the
    // server answers.
    web->Send(online::WebManager::MakePacket(PROTOCOLDATA::BUY_SHOP, engine::WriteRecord(body)), "buy_shop.php",
              liveness_.Guard([this](const Data::RecvPacket& p) { ReceivePK(p); }), true);
    return true;
}

// The lock is released first, whatever kind of answer arrives, so after an error or an unexpected
// kind the player can try again.
void ShopBuyPopup::ReceivePK(const Data::RecvPacket& packet) {
    sending_ = false;
    EnableBuy(true);
    switch (packet.eDType) {
    case PROTOCOLDATA::BUY_SHOP: ReceiveBuyShop(packet); break;
    case PROTOCOLDATA::ERROR: online::ShowCommonError(packet); break;  // the popup stays open
    default:
        engine::LogError("ShopBuyPopup: an answer of kind " + std::to_string(static_cast<int>(packet.eDType)));
        break;
    }
}

void ShopBuyPopup::ReceiveBuyShop(const Data::RecvPacket& packet) {
    const auto answer = engine::ReadRecord<Data::ReceiveBuyShop>(packet.strJson);
    auto* game = online::GameMgr::Ins();
    // Nothing is paid or granted from an answer that cannot be read, and the popup stays open.
    if (!answer || !game) {
        engine::LogError("ShopBuyPopup: buy_shop.php: an unreadable answer");
        return;
    }
    // Emptied before the SetReward calls, so rewards left from an earlier occasion are not shown
    // with this purchase.
    game->RewardInfo.clear();
    // The payment (pay_value is negative) is applied, never shown; the rewards are shown.
    game->SetReward(answer->pay_type, "", answer->pay_value, false, -1);
    // The fourth argument is what differs from the payment above: true marks a reward to be shown,
    // false one that is only applied.
    game->SetReward(answer->reward_main_type1, answer->reward_sub_type1, answer->reward_value1, true, -1);
    game->SetReward(answer->reward_main_type2, answer->reward_sub_type2, answer->reward_value2, true, -1);
    // The popup closes before onBought runs, so the shop's handler can open the reward popup
    // without this question still standing. The handler also redraws the shop, so it must come
    // after the SetReward calls.
    Close();
    if (onBought) onBought();
}

}  // namespace app
