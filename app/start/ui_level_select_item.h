// UILevelSelectItem: one chart button of the start popup's chooser: its step ball (red single, green
// double; the "_select" sprite when pressed or hovered), the level in two digits and the best grade.
// A button without a chart (level 0) is hidden.
#pragma once

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class UILevelSelect;

class UILevelSelectItem : public engine::Component {
public:
    engine::GameObject* grade = nullptr;  // SpriteRenderer: the grade
    engine::GameObject* level = nullptr;  // Label: the level
    engine::GameObject* btn = nullptr;    // Button (and its ball sprite); default this object

    void Set(int index, int gradeValue, int step, int levelValue);
    // Pressed when the screen's choice is this chart.
    void CheckSelect();
    void OnClick_Select();

    int index() const { return index_; }
    int type() const { return type_; }
    int lv() const { return lv_; }

    void Start() override;

    static void DescribeFields(engine::FieldList<UILevelSelectItem>& f) {
        f.Add("grade", &UILevelSelectItem::grade);
        f.Add("level", &UILevelSelectItem::level);
        f.Add("btn", &UILevelSelectItem::btn);
        f.Method("OnClick_Select", &UILevelSelectItem::OnClick_Select);
    }

private:
    engine::GameObject* Btn() { return btn ? btn : &gameObject(); }
    // The chooser above it, found on first use (the tree is complete by then).
    UILevelSelect* Owner();
    UILevelSelect* owner_ = nullptr;
    int index_ = 0;
    int type_ = 0;
    int lv_ = 0;
    engine::ScopedConnection click_;
};

}  // namespace app
