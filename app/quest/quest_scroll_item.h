// QuestScrollItem: one quest family on the quest screen (the top slot or a list row): its current
// quest's icon, title, progress bar and count ("{0} / {1}"), reward ("X{0}" with the goods icon), and
// the claim button or the completion mark. The claim button sends the claim through QuestMain.
#pragma once

#include <string>
#include <vector>

#include "content/quest.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "online/game/player_records.h"

namespace app {

class QuestScrollItem final : public engine::Component {
public:
    using Rows = std::vector<DB::Quest>;

    // The family this item shows; `quests` (the family's rows, table order) must outlive the item's use
    // of them: they are the table's own rows. Family 0 marks an item with no family.
    void Set(DB::Quest::KIND kind, int family, const Rows* quests);
    // Redraws from the player's progress (or a fresh {0, 0} when there is none).
    void SetUI();
    // 1 claimable, 0 in progress, -1 taken (or no family).
    int IsReceiveReward() const;
    // Shows or hides the item; ignored for an item with no family (it stays hidden).
    void SetActive(bool active);
    // The claim button's press: disabled until the answer, then the claim goes to QuestMain.
    void OnClick_Receive();

    DB::Quest::KIND kind() const { return kind_; }
    int family() const { return family_; }
    // The id of the quest shown (the family's first when the progress names none).
    int questId() const { return progress_.Index; }
    const online::QuestInfo& progress() const { return progress_; }

    engine::GameObject* icon = nullptr;          // SpriteRenderer: the quest's picture
    engine::GameObject* title = nullptr;         // Label
    engine::GameObject* count = nullptr;         // Label: "{0} / {1}"
    // SpriteRenderer: grows from the left with the progress; a child of its track, centred on it.
    engine::GameObject* barFill = nullptr;
    engine::GameObject* rewardIcon = nullptr;    // SpriteRenderer: the reward's goods
    engine::GameObject* rewardValue = nullptr;   // Label: "X{0}"
    engine::GameObject* receiveButton = nullptr; // Button
    engine::GameObject* completeMark = nullptr;  // shown once the reward is taken
    float barWidth = 400;                        // the track's width: the fill's at 100 %

    void Start() override;

    static void DescribeFields(engine::FieldList<QuestScrollItem>& f) {
        f.Add("icon", &QuestScrollItem::icon);
        f.Add("title", &QuestScrollItem::title);
        f.Add("count", &QuestScrollItem::count);
        f.Add("barFill", &QuestScrollItem::barFill);
        f.Add("rewardIcon", &QuestScrollItem::rewardIcon);
        f.Add("rewardValue", &QuestScrollItem::rewardValue);
        f.Add("receiveButton", &QuestScrollItem::receiveButton);
        f.Add("completeMark", &QuestScrollItem::completeMark);
        f.Add("barWidth", &QuestScrollItem::barWidth);
        f.Method("OnClick_Receive", &QuestScrollItem::OnClick_Receive);
    }

private:
    void SetBar(float share);

    DB::Quest::KIND kind_ = DB::Quest::KIND::Daily;
    int family_ = 0;
    const Rows* quests_ = nullptr;
    online::QuestInfo progress_;
    std::string imageId_;  // the icon's resource key shown now
    engine::ScopedConnection click_;
};

}  // namespace app
