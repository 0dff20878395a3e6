// The tab row.
#include "app/widgets/ui_tab_group.h"

#include "engine/scene/game_object.h"

namespace app {

// Collects the TabButtons among the direct children and sends their clicks to Select; group_
// decides which is open, and Show copies that to each tab.
void UITabGroup::Start() {
    tabs_.clear();
    clicks_.clear();
    for (const auto& child : gameObject().children()) {
        auto* tab = child->GetComponent<TabButton>();
        if (!tab) continue;
        // Counts tabs, not children: a tab, a plain child and another tab get 0 and 1.
        const int index = static_cast<int>(tabs_.size());
        tabs_.push_back(tab);
        clicks_.emplace_back(tab->on_click.Connect([this, index] { Select(index); }));
    }
    group_.set_count(static_cast<int>(tabs_.size()));
    // Goes straight to group_, so the initial choice emits no on_change.
    group_.Select(selected);
    Show();
}

void UITabGroup::Select(int index) {
    if (!group_.Select(index)) return;
    selected = index;
    Show();
    on_change.Emit(index);
}

void UITabGroup::Show() {
    for (size_t i = 0; i < tabs_.size(); ++i) tabs_[i]->set_IsPressed(group_.IsPressed(static_cast<int>(i)));
}

}  // namespace app
