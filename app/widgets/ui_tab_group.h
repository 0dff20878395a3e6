// UITabGroup: keeps one of the TabButtons directly under its object pressed. A click (touch, mouse or
// the keyboard's Enter on the focused tab) opens that tab; `on_change` carries the index of the tab
// opened. `selected` is the tab open at start (-1: none).
#pragma once

#include <vector>

#include "app/widgets/tab_button.h"
#include "app/widgets/tab_group.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class UITabGroup : public engine::Component {
public:
    engine::Signal<int> on_change;
    int selected = 0;

    void Start() override;
    void Select(int index);
    const std::vector<TabButton*>& tabs() const { return tabs_; }
    const TabGroup& group() const { return group_; }

    static void DescribeFields(engine::FieldList<UITabGroup>& f) { f.Add("selected", &UITabGroup::selected); }

private:
    void Show();
    std::vector<TabButton*> tabs_;
    std::vector<engine::ScopedConnection> clicks_;
    TabGroup group_;
};

}  // namespace app
