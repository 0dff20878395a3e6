// The reward slot.
#include "app/popup/ui_reward_info.h"

#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/text/number_format.h"

namespace app {
namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(engine::GameObject* object, std::string text) {
    if (auto* label = object ? object->GetComponent<engine::Label>() : nullptr) label->set_text(std::move(text));
}

}  // namespace

// Unlike UIRewardPopup::GoodsIcon, which returns an empty name for an unlisted kind, this falls
// back to the shoes icon.
std::string UIRewardInfo::SlotIcon(DB::REWARD_TYPE kind) {
    switch (kind) {
        case DB::REWARD_TYPE::GoldShoes: return "money_icon_goldshoes";
        case DB::REWARD_TYPE::RainbowShoes:
        case DB::REWARD_TYPE::PP: return "money_icon_RBshoes";
        default: return "money_icon_shoes";
    }
}

// All four parts are switched on every call, so a slot reused for another kind keeps nothing of
// the earlier one visible. `value` is ignored for None and for songs.
void UIRewardInfo::Set(DB::REWARD_TYPE kind, const std::string& /*subType*/, int value) {
    const bool none = kind == DB::REWARD_TYPE::None;
    const bool song = kind == DB::REWARD_TYPE::Music;
    const bool exp = kind == DB::REWARD_TYPE::Exp;
    // Goods is what remains after the three special kinds, so a kind added to the enum lands
    // there, with the shoes icon, until it gets a branch of its own.
    const bool goods = !none && !song && !exp;
    Show(bg, !none);
    Show(Song, song);
    Show(Exp, exp);
    Show(Goods, goods);
    if (song) SetText(SongName, "??");
    if (exp) SetText(ExpCount, engine::FormatNumber(value, "###,##0"));
    if (goods) {
        // The pattern groups thousands: 12500 reads 12,500, and 0 still prints one digit.
        SetText(GoodsCount, engine::FormatNumber(value, "###,##0"));
        if (auto* sprite = GoodsIcon ? GoodsIcon->GetComponent<engine::SpriteRenderer>() : nullptr)
            sprite->set_sprite(SlotIcon(kind));
    }
}

}  // namespace app
