// The unlock question of a locked song.
#include "app/popup/ui_unlock_music_popup.h"

#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/text/number_format.h"
#include "engine/ui/button.h"
#include "online/game/game_mgr.h"
#include "online/web/common_error.h"

namespace app {
namespace {

using LOCK_TYPE = DB::Song::LOCK_TYPE;

// The goods that pay a price of this lock type (Data::GOODS order: gold shoes, shoes, rainbow shoes,
// PP), or -1 when none do.
int GoodsOf(LOCK_TYPE type) {
    switch (type) {
        case LOCK_TYPE::GoldShoes: return 0;
        case LOCK_TYPE::Shoes: return 1;
        case LOCK_TYPE::RainbowShoes: return 2;
        case LOCK_TYPE::PP: return 3;
        default: return -1;
    }
}

}  // namespace

std::string UIUnlockMusicPopup::GoodsIcon(LOCK_TYPE type) {
    switch (type) {
        case LOCK_TYPE::GoldShoes: return "money_icon_goldshoes";
        case LOCK_TYPE::Shoes: return "money_icon_shoes";
        case LOCK_TYPE::RainbowShoes: return "money_icon_RBshoes";
        case LOCK_TYPE::PP: return "money_icon_pp";
        default: return "";
    }
}

// The kind is tested first because -1, cast to size_t, would index far outside the four counts.
// With goods {5, 900, 0, 300}, a PP price of 300 reads index 3 and passes, since an exact match is
// enough; a gold shoes price of 6 reads index 0 and fails.
bool UIUnlockMusicPopup::IsEnablePay(LOCK_TYPE type, int price, const std::array<int, 4>& goods) {
    const int kind = GoodsOf(type);
    return kind >= 0 && goods[static_cast<size_t>(kind)] >= price;
}

void UIUnlockMusicPopup::Open(const DB::Song& song) {
    // Confirm runs later, from a button click, so the song is copied here for its price check and
    // its request.
    data_ = song;
    UIBasePopup::Open(false);
    if (BGImage) BGImage->SetActive(true);
    // A confirm leaves the body switched off, so it is switched on again for the next song.
    if (PopupObject) PopupObject->SetActive(true);
    if (auto* sprite = icon ? icon->GetComponent<engine::SpriteRenderer>() : nullptr) {
        const std::string name = GoodsIcon(song.LockType);
        sprite->set_sprite(name);
        // A lock type without goods has an empty sprite name; hiding the icon keeps the previous
        // song's goods from showing.
        icon->SetActive(!name.empty());
    }
    if (auto* label = value ? value->GetComponent<engine::Label>() : nullptr)
        label->set_text(engine::FormatNumber(song.LockValue, "###,##0"));
}

void UIUnlockMusicPopup::OnClick_Confirm() {
    auto* game = online::GameMgr::Ins();
    // The goods are read at the click, so a change since the popup opened counts. When they fall
    // short, the return leaves the question on screen; without a game manager nothing happens at
    // all.
    if (!game || !IsEnablePay(data_.LockType, data_.LockValue, game->MyInfo.Goods)) {
        if (game) game->OpenErrorPopup(online::ErrorKey(Data::ERRORCODE::UnlockSongLackOfGoods));
        return;
    }
    if (sendUnlock) sendUnlock(data_);
    // The answer shows the reward; the question is answered.
    if (PopupObject) PopupObject->SetActive(false);
}

void UIUnlockMusicPopup::OnClick_Cancel() { Close(); }

void UIUnlockMusicPopup::Start() {
    if (auto* button = confirmButton ? confirmButton->GetComponent<engine::Button>() : nullptr)
        confirmClick_ = button->on_click.Connect([this] { OnClick_Confirm(); });
    if (auto* button = cancelButton ? cancelButton->GetComponent<engine::Button>() : nullptr)
        cancelClick_ = button->on_click.Connect([this] { OnClick_Cancel(); });
}

}  // namespace app
