/*
 * Shows one chart as a button and reports its click to the chooser above it. Set stores the chart
 * and draws it, CheckSelect compares it with the chooser's current play, and OnClick_Select hands
 * it to the chooser, whose SetLevel makes all buttons compare again.
 */
#include "app/start/ui_level_select_item.h"

#include "app/start/chart_chooser.h"
#include "app/start/ui_level_select.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace app {

UILevelSelect* UILevelSelectItem::Owner() {
    // The search starts at the parent. A found chooser is kept; a failed search is repeated on the
    // next call.
    if (!owner_ && gameObject().parent()) owner_ = gameObject().parent()->GetComponentInParent<UILevelSelect>();
    return owner_;
}

void UILevelSelectItem::Start() {
    if (auto* button = Btn()->GetComponent<engine::Button>())
        click_ = button->on_click.Connect([this] { OnClick_Select(); });
}

void UILevelSelectItem::Set(int index, int gradeValue, int step, int levelValue) {
    index_ = index;
    type_ = step;
    lv_ = levelValue;
    // The level is stored before this return, so CheckSelect and OnClick_Select also see 0 and
    // ignore the hidden button.
    if (levelValue == 0) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    if (auto* button = Btn()->GetComponent<engine::Button>()) {
        const std::string normal = ChartChooser::BallSprite(step, false);
        const std::string selected = ChartChooser::BallSprite(step, true);
        (void)button->SetLooks(engine::Json{{"normal", {{"sprite", normal}}},
                                            {"hover", {{"sprite", selected}}},
                                            {"pressed", {{"sprite", selected}}}});
    }
    if (auto* label = level ? level->GetComponent<engine::Label>() : nullptr)
        label->set_text(ChartChooser::LevelText(levelValue));
    if (auto* sprite = grade ? grade->GetComponent<engine::SpriteRenderer>() : nullptr)
        sprite->set_sprite(ChartChooser::GradeSprite(gradeValue));
    CheckSelect();
}

void UILevelSelectItem::CheckSelect() {
    // Owner() fills owner_, which is why the lines below may use the member directly.
    if (lv_ == 0 || !Owner()) return;
    const Data::PlaySong* current = owner_->current();
    const bool selected = current && ChartChooser::IsSelected({index_, 0, type_, lv_}, *current);
    if (auto* button = Btn()->GetComponent<engine::Button>()) button->SetForcedPressed(selected);
}

void UILevelSelectItem::OnClick_Select() {
    if (lv_ == 0 || !Owner()) return;
    owner_->SetLevel(index_, type_, lv_);
}

}  // namespace app
