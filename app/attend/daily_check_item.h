// DailyCheckItem: one day of the attendance board: the day label, the reward's icon (a goods tile or
// the song picture) and label, a check mark, and an animator whose "Get" trigger marks the day.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class DailyCheckItem final : public engine::Component {
public:
    engine::GameObject* songIcon = nullptr;     // SpriteRenderer: shown for a song reward
    engine::GameObject* icon = nullptr;         // SpriteRenderer: the reward's tile
    engine::GameObject* dayLabel = nullptr;     // Label
    engine::GameObject* rewardLabel = nullptr;  // Label
    engine::GameObject* checkMark = nullptr;    // shown by the "Get" animation
    int Index = 0;                              // the day, 1..21 (set by Set)

    // Shows day `day` of the player's current cycle. A missing table row is logged and leaves the item
    // as it is.
    void Set(int day);
    // The animator's trigger ("Get" marks the day); without an animator "Get" shows the check mark.
    void SetTrigger(const std::string& name);
    bool marked() const { return marked_; }

    static void DescribeFields(engine::FieldList<DailyCheckItem>& f) {
        f.Add("songIcon", &DailyCheckItem::songIcon);
        f.Add("icon", &DailyCheckItem::icon);
        f.Add("dayLabel", &DailyCheckItem::dayLabel);
        f.Add("rewardLabel", &DailyCheckItem::rewardLabel);
        f.Add("checkMark", &DailyCheckItem::checkMark);
        f.Add("Index", &DailyCheckItem::Index);
    }

private:
    void SetText(engine::GameObject* object, const std::string& text);
    bool marked_ = false;
};

}  // namespace app
