// One quest family's row.
#include "app/quest/quest_scroll_item.h"

#include <algorithm>

#include "app/quest/quest_main.h"
#include "content/db_mgr.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/text/number_format.h"
#include "engine/text/text_format.h"
#include "engine/ui/button.h"
#include "online/game/game_mgr.h"
#include "online/game/quest_rules.h"

namespace app {
namespace {

using REWARD_TYPE = DB::REWARD_TYPE;

// Does nothing for an unset object or one without a Label, so a template may leave a text out.
void SetText(engine::GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<engine::Label>() : nullptr) label->set_text(text);
}

engine::SpriteRenderer* SpriteOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// The goods sprite of a reward; "" for a reward that has none (a song).
std::string RewardSprite(REWARD_TYPE type) {
    switch (type) {
        case REWARD_TYPE::GoldShoes: return "money_icon_goldshoes";
        case REWARD_TYPE::Shoes: return "money_icon_shoes";
        case REWARD_TYPE::RainbowShoes: return "money_icon_RBshoes";
        case REWARD_TYPE::PP: return "money_icon_pp";
        default: return "";
    }
}

}  // namespace

void QuestScrollItem::Start() {
    if (auto* button = receiveButton ? receiveButton->GetComponent<engine::Button>() : nullptr)
        click_ = button->on_click.Connect([this] { OnClick_Receive(); });
}

// Only binds the row and forgets the old progress; SetUI has to follow to draw it. Family 0 is
// hidden through the game object directly, because this class's own SetActive ignores such a row.
void QuestScrollItem::Set(DB::Quest::KIND kind, int family, const Rows* quests) {
    kind_ = kind;
    family_ = family;
    quests_ = quests;
    progress_ = {};
    if (family_ == 0) gameObject().SetActive(false);
}

void QuestScrollItem::SetActive(bool active) {
    if (family_ == 0) return;
    gameObject().SetActive(active);
}

int QuestScrollItem::IsReceiveReward() const {
    if (family_ == 0) return -1;
    // Judges the progress read by the last SetUI, not the game state of this moment.
    return online::QuestRules::ReceiveState(quests_, progress_);
}

void QuestScrollItem::SetUI() {
    if (family_ == 0 || !quests_) return;
    // Starts from a fresh record each time. If the player has no entry for the kind, or none for
    // the family within it, that record stays in use.
    progress_ = {};
    if (auto* game = online::GameMgr::Ins()) {
        const auto kind = game->MyQuestList.find(kind_);
        if (kind != game->MyQuestList.end())
            if (auto it = kind->second.find(family_); it != kind->second.end()) progress_ = it->second;
    }
    // When no row matches, the item keeps what it showed before and the failure is logged.
    const DB::Quest* row = online::QuestRules::ShownRow(*quests_, progress_.Index);
    if (!row) {
        engine::LogError("QuestScrollItem: family " + std::to_string(family_) + " has no quest " +
                         std::to_string(progress_.Index));
        return;
    }
    // A family with no quest named yet shows its first, and claims it by that id.
    if (progress_.Index == 0) progress_.Index = row->ID;

    auto& db = content::DBMgr::Ins();
    // The lookup is skipped while the picture stays the same. The key is remembered only when a
    // path was found, so a missing image is looked up and logged again on each redraw.
    if (row->ImageID != imageId_) {
        if (const DB::ResourcePath* path = db.ResourcePathTable.Find(row->ImageID)) {
            if (auto* sprite = SpriteOf(icon)) sprite->set_sprite(path->Path);
            imageId_ = row->ImageID;
        } else {
            engine::LogInfo("!!! QuestScrollItem: no resource path for the image " + row->ImageID);
        }
    }
    if (auto* sprite = SpriteOf(rewardIcon)) {
        const std::string name = RewardSprite(row->RewardMainType);
        sprite->set_sprite(name);
        // A reward without a goods sprite hides the icon object.
        rewardIcon->SetActive(!name.empty());
    }
    SetText(rewardValue, engine::FormatText("X{0}", engine::FormatNumber(row->RewardValue, "0")));
    SetText(title, db.GetString(row->Info));

    auto* button = receiveButton ? receiveButton->GetComponent<engine::Button>() : nullptr;
    // A Value of -1 marks a taken reward and is no real count, so the goal is shown on both sides:
    // a goal of 10 reads "10 / 10" with a full bar.
    const bool taken = progress_.Value == -1;
    if (taken) {
        SetText(count, engine::FormatText("{0} / {1}", row->Value, row->Value));
        SetBar(1);
    } else {
        SetText(count, engine::FormatText("{0} / {1}", progress_.Value, row->Value));
        // 5 of 20 gives 0.25. A goal of 0 or less counts as full, which also avoids dividing by
        // zero. Progress beyond the goal, such as 12 of 10, gives 1.2 and is cut to 1 by SetBar.
        SetBar(row->Value > 0 ? static_cast<float>(progress_.Value) / static_cast<float>(row->Value) : 1.f);
    }
    if (receiveButton) receiveButton->SetActive(!taken);
    // Enabled only when the goal is reached and the reward not yet taken. This also undoes the
    // disabling done by OnClick_Receive once an answer leads to a redraw.
    if (button) button->set_isEnabled(!taken && progress_.Value >= row->Value);
    if (completeMark) completeMark->SetActive(taken);
}

void QuestScrollItem::SetBar(float share) {
    auto* fill = SpriteOf(barFill);
    if (!fill) return;
    share = std::clamp(share, 0.f, 1.f);
    // The fill is centred on its track, so a narrower one must also move left. With barWidth 400
    // and a share of 0.25 the width is 100 and x is -150, which puts its left edge at -200, the
    // same as the track's. At full share x is 0.
    const float width = barWidth * share;
    fill->set_size({width, fill->size().y});
    engine::Vec3 p = barFill->transform().localPosition();
    p.x = (width - barWidth) / 2;  // from the track's left edge
    barFill->transform().set_localPosition(p);
    barFill->SetActive(width > 0);
}

void QuestScrollItem::OnClick_Receive() {
    // Only state 1, claimable, goes on; a press in progress (0) or after taking (-1) is ignored.
    if (IsReceiveReward() != 1) return;
    QuestMain* screen = QuestMain::Ins();
    if (!screen || screen->isSendReceive()) return;
    // Disabled (not hidden) until the answer redraws the row: a second press cannot claim twice.
    if (auto* button = receiveButton ? receiveButton->GetComponent<engine::Button>() : nullptr) button->set_isEnabled(false);
    // The id sent is the one SetUI settled on, never the 0 of a family without a named quest. On
    // false nothing was sent and no answer will redraw the row, so the button is enabled again
    // here.
    if (!screen->OnClick_Receive(kind_, family_, progress_.Index) && receiveButton)
        if (auto* button = receiveButton->GetComponent<engine::Button>()) button->set_isEnabled(true);
}

}  // namespace app
