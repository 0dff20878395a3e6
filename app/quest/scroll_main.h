// ScrollMain: one tab of the quest screen, the families of one quest kind. The kind's main family (the
// first whose first row has MainQuest 0) fills the top slot; every family whose first row has
// MainQuest above 0 fills one list row, in the table's family order: rows are reused in order and
// further rows are copies of the first under the same parent. ResetUI redraws them all and lays the
// list out by Compare: claimable first, then in progress, then taken.
#pragma once

#include <vector>

#include "content/quest.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {
class Button;
}

namespace app {

class QuestScrollItem;

class ScrollMain final : public engine::Component {
public:
    // The grid order: x before y when x's IsReceiveReward is greater.
    static bool Compare(const QuestScrollItem& x, const QuestScrollItem& y);

    // Set by the quest screen before the view starts.
    DB::Quest::KIND kind = DB::Quest::KIND::Daily;
    engine::GameObject* topSlot = nullptr;  // QuestScrollItem
    engine::GameObject* list = nullptr;     // ScrollPanel: the list's view
    engine::GameObject* item = nullptr;     // QuestScrollItem: the first list row, under the list's content
    float rowSpacing = 150;
    // A kind without a main family gives the top slot's height (up to the list's top) to the list.
    float topHeight = 150;
    float showDelay = 0.01f;  // s: the rows come back this long after a redraw hides them

    // Fills the slots from the quest table (once; later calls only redraw).
    void Build();
    void ResetUI();
    // The rows in their shown order, and the top slot (null when the kind has no main family).
    const std::vector<QuestScrollItem*>& rows() const { return rows_; }
    QuestScrollItem* top() const { return top_; }
    // Every claim button the view made, in table order (the top slot's first): the screen's focus order.
    std::vector<engine::Button*> claimButtons() const;
    // The first claim button that takes a press now, in shown order; null when none does.
    engine::Button* firstClaimable() const;

    void Start() override;
    void Update() override;

    static void DescribeFields(engine::FieldList<ScrollMain>& f) {
        f.Add("topSlot", &ScrollMain::topSlot);
        f.Add("list", &ScrollMain::list);
        f.Add("item", &ScrollMain::item);
        f.Add("rowSpacing", &ScrollMain::rowSpacing);
        f.Add("topHeight", &ScrollMain::topHeight);
        f.Add("showDelay", &ScrollMain::showDelay);
        f.Method("ResetUI", &ScrollMain::ResetUI);
    }

private:
    QuestScrollItem* Row(std::size_t index);
    void Layout();
    void GrowListUp(float by);

    bool built_ = false;
    QuestScrollItem* top_ = nullptr;
    std::vector<QuestScrollItem*> made_;  // table order
    std::vector<QuestScrollItem*> rows_;  // shown order
    double showAt_ = -1;                  // when the hidden rows come back (-1: nothing waits)
};

}  // namespace app
