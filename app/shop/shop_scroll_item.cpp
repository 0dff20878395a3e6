// One shop row's card.
#include "app/shop/shop_scroll_item.h"

#include "app/popup/text_wrap.h"
#include "app/shop/shop_main.h"
#include "app/shop/shop_rules.h"
#include "content/db_mgr.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/text/text_format.h"
#include "engine/ui/button.h"
#include "online/game/game_mgr.h"

namespace app {
namespace {

using REWARD_TYPE = DB::REWARD_TYPE;

// The name's line length on the card.
constexpr int kNameColumns = 26;

// This helper and the ones below do nothing for a null object or a missing component, so the
// drawing code can use the card's fields without checking each one.
void SetText(engine::GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<engine::Label>() : nullptr) label->set_text(text);
}

void SetSprite(engine::GameObject* object, const std::string& name) {
    if (auto* sprite = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr) sprite->set_sprite(name);
}

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

engine::Button* ButtonOf(engine::GameObject* object) { return object ? object->GetComponent<engine::Button>() : nullptr; }

}  // namespace

void ShopScrollItem::Start() {
    if (auto* button = ButtonOf(buyButton)) click_ = button->on_click.Connect([this] { OnClick_Buy(); });
}

void ShopScrollItem::Set(const DB::Shop& entry) {
    entry_ = entry;
    // The card must be active before ResetUI, which returns early while it is hidden. If a parent
    // is still inactive, the entry is stored but stays undrawn until a later ResetUI.
    gameObject().SetActive(true);
    ResetUI();
}

// The state is read back from the mark, so it tells what the last draw showed, not what the game
// state holds now.
bool ShopScrollItem::soldOut() const { return soldOutMark && soldOutMark->activeSelf(); }

void ShopScrollItem::ResetUI() {
    if (!gameObject().activeInHierarchy()) return;
    auto* game = online::GameMgr::Ins();
    const online::ShopLimitBuy* info = nullptr;
    // A row without a limit record leaves info null, which CountedPurchases turns into 0.
    if (game)
        if (auto it = game->ShopLimitBuyList.find(entry_.ID); it != game->ShopLimitBuyList.end()) info = &it->second;
    // Reset dates are the server's UTC, compared with the device's UTC now (not the game clock).
    limitCount_ = ShopRules::CountedPurchases(info, game ? game->UtcNow() : std::chrono::system_clock::now());

    // limitCount_ has to be set by now because SetPlain reads it; SetSeasonSong goes by the songs
    // owned instead.
    if (ShopRules::IsSeasonSong(entry_)) SetSeasonSong();
    else SetPlain();

    SetSprite(payIcon, ShopRules::PayIcon(entry_.PayType));
    SetText(price, ShopRules::PriceText(entry_.PayValue));
}

void ShopScrollItem::SetSeasonSong() {
    auto* game = online::GameMgr::Ins();
    // Gives the reference below a lasting empty set to bind to when there is no game, so no song
    // counts as owned.
    static const std::set<std::string> kNone;
    const std::set<std::string>& owned = game ? game->MyUnlockSongList : kNone;
    Show(seasonIcon, true);
    Show(icon, false);
    // The second reward: goods show their sprite of bundle "shoppopup"; a second song shows the bar.
    const bool secondSong = entry_.RewardMainType2 == REWARD_TYPE::Music;
    // For other reward kinds the sprite keeps its old value, which does not show because eyecatch2
    // is hidden below.
    if (entry_.RewardMainType2 == REWARD_TYPE::GoldShoes) SetSprite(eyecatch2, "sprite_goldshoes");
    else if (entry_.RewardMainType2 == REWARD_TYPE::Shoes) SetSprite(eyecatch2, "sprite_shoes");
    else if (secondSong) SetSprite(eyecatch2, "icon_shop_song");
    Show(eyecatch1, entry_.RewardMainType1 == REWARD_TYPE::Music);
    Show(eyecatch2, secondSong || entry_.RewardMainType2 == REWARD_TYPE::GoldShoes ||
                        entry_.RewardMainType2 == REWARD_TYPE::Shoes);
    Show(eyecatch2Bar, secondSong);
    const bool sold = ShopRules::SeasonSoldOut(entry_, owned);
    Show(soldOutMark, sold);
    // A sold season row hides its button as well as disabling it, while SetPlain leaves a sold-out
    // row's button visible but disabled.
    Show(buyButton, !sold);
    if (auto* b = ButtonOf(buyButton)) b->set_isEnabled(!sold);
    // Season rows use the unlimited layout whatever their LimitType is, so the name goes to desc0.
    Show(limitGroup0, true);
    Show(limitGroup1, false);
    SetText(desc0, WrapText(content::DBMgr::Ins().GetString(entry_.Name), kNameColumns));
}

void ShopScrollItem::SetPlain() {
    Show(seasonIcon, false);
    Show(icon, true);
    // The card may have shown a sold season row before, which hid the button.
    Show(buyButton, true);
    // The image id is remembered only once its path is found. Redraws of the same row then skip
    // the lookup, while a missing path is looked up and logged again at each redraw.
    if (entry_.ImageID != currentImageID_) {
        if (const DB::ResourcePath* path = content::DBMgr::Ins().ResourcePathTable.Find(entry_.ImageID)) {
            SetSprite(icon, path->Path);
            currentImageID_ = entry_.ImageID;
        } else {
            engine::LogInfo("!!! ShopScrollItem: no resource path for the image " + entry_.ImageID);
        }
    }
    const std::string name = WrapText(content::DBMgr::Ins().GetString(entry_.Name), kNameColumns);
    const ShopRules::LimitView limit = ShopRules::Limit(entry_, limitCount_);
    // Exactly one of the two groups is shown, and the name goes to the label that belongs to it.
    Show(limitGroup0, !limit.limited);
    Show(limitGroup1, limit.limited);
    if (limit.limited) {
        SetText(desc1, name);
        // With 2 purchases counted and LimitCount 5, the text's arguments are 2 and 5.
        SetText(limitLabel, engine::FormatText(content::DBMgr::Ins().GetString("Shop.LimitCount"), limit.counted,
                                               entry_.LimitCount));
    } else {
        SetText(desc0, name);
    }
    Show(soldOutMark, limit.soldOut);
    // Set in both directions, since a redraw after a limit's reset has to enable the button again.
    if (auto* b = ButtonOf(buyButton)) b->set_isEnabled(!limit.soldOut);
}

void ShopScrollItem::OnClick_Buy() {
    // DescribeFields also lists this method by name, so it checks for itself instead of relying on
    // the button being disabled.
    if (soldOut()) return;
    if (ShopMain* shop = ShopMain::Ins()) shop->OpenBuyPopup(entry_);
}

}  // namespace app
