// One quest kind's tab: the top slot and the list.
#include "app/quest/scroll_main.h"

#include <algorithm>

#include "app/quest/quest_scroll_item.h"
#include "content/db_mgr.h"
#include "engine/core/log.h"
#include "engine/render/panel.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_panel.h"
#include "online/game/quest_rules.h"

namespace app {

// Serves as a sort predicate, so two rows with equal states must give false both ways round.
bool ScrollMain::Compare(const QuestScrollItem& x, const QuestScrollItem& y) {
    return online::QuestRules::Compare(x.IsReceiveReward(), y.IsReceiveReward());
}

void ScrollMain::Start() {
    Build();
    ResetUI();
}

// Gives the row at index, making it if needed. One call adds at most one row, so indices have to
// be asked for in sequence, as Build does with used; null means no row could be had.
QuestScrollItem* ScrollMain::Row(std::size_t index) {
    if (index < made_.size()) return made_[index];
    if (made_.empty()) {
        // Row 0 is the template's own object, not a copy; the later rows are cloned from it.
        auto* first = item ? item->GetComponent<QuestScrollItem>() : nullptr;
        if (!first) return nullptr;
        made_.push_back(first);
        return first;
    }
    engine::GameObject& first = made_.front()->gameObject();
    auto copy = engine::CloneObject(world(), first, first.parent());
    if (!copy) {
        engine::LogError("ScrollMain: a quest row cannot be copied: " + copy.error().message);
        return nullptr;
    }
    (*copy)->set_name(first.name() + std::to_string(index + 1));
    auto* row = (*copy)->GetComponent<QuestScrollItem>();
    if (row) made_.push_back(row);
    return row;
}

void ScrollMain::Build() {
    // The flag is set before the work, so a build that finds no families or no item is not tried
    // again. It also holds GrowListUp, which adds to the current sizes, to a single run.
    if (built_) return;
    built_ = true;
    top_ = topSlot ? topSlot->GetComponent<QuestScrollItem>() : nullptr;
    // Family 0 without rows stands for an empty slot; firstClaimable tests for it.
    if (top_) top_->Set(kind, 0, nullptr);
    const auto* families = content::DBMgr::Ins().QuestTable.map().Find(kind);
    std::size_t used = 0;
    bool topFilled = false;
    if (families) {
        for (const auto& [family, rows] : *families) {
            if (rows.empty()) continue;
            if (rows.front().MainQuest == 0) {
                // The first main family only; a second one is a table fault, shown nowhere.
                if (!topFilled && top_) {
                    top_->Set(kind, family, &rows);
                    topFilled = true;
                }
                continue;
            }
            // used moves on only when a row was had: after a failed copy this family is left out
            // and the next one asks for the same index.
            if (QuestScrollItem* row = Row(used)) {
                row->Set(kind, family, &rows);
                ++used;
            }
        }
    }
    if (topSlot) topSlot->SetActive(topFilled);
    if (!topFilled) GrowListUp(topHeight);
    // A kind without list families hides the template's row.
    if (used == 0 && item)
        if (auto* first = item->GetComponent<QuestScrollItem>()) first->Set(kind, 0, nullptr);
    rows_ = made_;
}

// Half the growth goes into the position and all of it into the sizes, so with sizes measured
// about the centre the bottom edge stays put: for 150 the centre rises 75 and the top edge 150.
void ScrollMain::GrowListUp(float by) {
    if (!list || by <= 0) return;
    engine::Vec3 p = list->transform().localPosition();
    p.y += by / 2;
    list->transform().set_localPosition(p);
    if (auto* panel = list->GetComponent<engine::ScrollPanel>()) panel->view_length += by;
    if (auto* clip = list->GetComponent<engine::Panel>()) clip->clip_size.y += by;
    if (auto* box = list->GetComponent<engine::BoxCollider>()) box->size.y += by;
}

void ScrollMain::ResetUI() {
    // Does nothing once built, so ResetUI may also come before Start.
    Build();
    if (top_) top_->SetUI();
    for (QuestScrollItem* row : made_) row->SetUI();
    // The sort works on a fresh copy because Row and claimButtons depend on the order of made_.
    // The redraw comes first, so the states are read after it.
    rows_ = made_;
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const QuestScrollItem* x, const QuestScrollItem* y) { return Compare(*x, *y); });
    Layout();
    for (QuestScrollItem* row : rows_) row->SetActive(false);
    showAt_ = clocks().time + showDelay;
}

// Rows are placed by their centres: with a spacing of 150 they sit at -75, -225 and -375, and
// three rows make a content length of 450.
void ScrollMain::Layout() {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        engine::Transform& t = rows_[i]->gameObject().transform();
        engine::Vec3 p = t.localPosition();
        p.y = -(rowSpacing / 2 + rowSpacing * static_cast<float>(i));
        t.set_localPosition(p);
    }
    if (auto* panel = list ? list->GetComponent<engine::ScrollPanel>() : nullptr) {
        panel->content_length = rowSpacing * static_cast<float>(rows_.size());
        panel->ResetPosition();
    }
}

void ScrollMain::Update() {
    if (showAt_ < 0 || clocks().time < showAt_) return;
    // Back to -1, so the rows are switched on once per redraw.
    showAt_ = -1;
    for (QuestScrollItem* row : rows_) row->SetActive(true);
}

std::vector<engine::Button*> ScrollMain::claimButtons() const {
    std::vector<engine::Button*> out;
    auto add = [&](const QuestScrollItem* row) {
        if (row && row->receiveButton)
            if (auto* b = row->receiveButton->GetComponent<engine::Button>()) out.push_back(b);
    };
    add(top_);
    for (const QuestScrollItem* row : made_) add(row);
    return out;
}

engine::Button* ScrollMain::firstClaimable() const {
    auto usable = [](const QuestScrollItem* row) -> engine::Button* {
        // State 1 alone is not enough: the button must also accept input at this moment.
        if (!row || row->IsReceiveReward() != 1 || !row->receiveButton) return nullptr;
        auto* b = row->receiveButton->GetComponent<engine::Button>();
        return b && b->interactable() ? b : nullptr;
    };
    if (top_ && top_->family() != 0)
        if (auto* b = usable(top_)) return b;
    for (const QuestScrollItem* row : rows_)
        if (auto* b = usable(row)) return b;
    return nullptr;
}

}  // namespace app
