/*
 * Spreads a song's charts over a fixed set of child buttons and writes the chosen chart into the
 * play being set up. Awake collects the buttons, Set fills and places them, and a clicked button
 * comes back through SetLevel; both paths end with the buttons re-checking their pressed state.
 * The play is borrowed, not owned, so it must outlive its use here.
 */
#include "app/start/ui_level_select.h"

#include <algorithm>

#include "app/start/ui_level_select_item.h"
#include "engine/scene/game_object.h"
#include "engine/ui/scroll_panel.h"
#include "stage/sound_mgr.h"

namespace app {

void UILevelSelect::Awake() {
    scroll_ = GetComponent<engine::ScrollPanel>();
    list_.clear();
    // Only direct children count, and their order decides which chart each button gets.
    for (const auto& child : gameObject().children())
        if (auto* item = child->GetComponent<UILevelSelectItem>()) list_.push_back(item);
}

void UILevelSelect::Start() {
    if (scroll_) scrolled_ = scroll_->on_scroll.Connect([this](float) { Layout(); });
}

void UILevelSelect::Set(const DB::Song& song, const ChartChooser::BestScores& best, Data::PlaySong& current) {
    current_ = &current;
    std::vector<ChartChooser::Slot> slots = ChartChooser::Choose(song, best, current);
    // A song with more charts than buttons shows the first ones; the choice may still be a later one.
    count_ = static_cast<int>(std::min(slots.size(), list_.size()));
    for (size_t i = 0; i < list_.size(); ++i) {
        // Buttons beyond the charts get level 0, which hides them.
        if (static_cast<int>(i) < count_) list_[i]->Set(slots[i].index, slots[i].grade, slots[i].step, slots[i].level);
        else list_[i]->Set(static_cast<int>(i), 0, 0, 0);
    }
    if (scroll_) {
        scroll_->content_length = static_cast<float>(count_) * spacing;
        scroll_->ResetPosition();
        scroll_->set_interactable(ChartChooser::Scrolls(count_));
    }
    // Runs after the scroll reset because it reads the scroll's offset.
    Layout();
    CheckSelectAll();
}

bool UILevelSelect::scrolls() const { return scroll_ && scroll_->interactable(); }

void UILevelSelect::SetLevel(int index, int step, int level) {
    if (!current_) return;
    current_->Type = step;
    current_->Level = level;
    current_->LevelListIndex = index;
    if (effBtn_Level)
        if (auto* sound = stage::SoundMgr::Ins()) sound->PlayEffectSound(effBtn_Level, false, 0);
    CheckSelectAll();
}

void UILevelSelect::Layout() {
    // A row that fits is centred; a longer one starts at the view's left edge and follows the scroll.
    const bool scrolling = ChartChooser::Scrolls(count_) && scroll_;
    // The value is the first button's centre. With spacing 185, three charts start at -185 and
    // continue at 0 and 185; a scrolling row in a view 925 long starts at -462.5 + 92.5 = -370.
    const float first = scrolling ? -scroll_->view_length / 2 + spacing / 2 - scroll_->offset()
                                  : -spacing * static_cast<float>(count_ - 1) / 2;
    for (int i = 0; i < count_; ++i) {
        engine::Transform& t = list_[static_cast<size_t>(i)]->gameObject().transform();
        engine::Vec3 p = t.localPosition();
        p.x = first + spacing * static_cast<float>(i);
        t.set_localPosition(p);
    }
}

void UILevelSelect::CheckSelectAll() {
    for (auto* item : list_) item->CheckSelect();
}

}  // namespace app
