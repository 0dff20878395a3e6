// UILevelSelect: the start popup's chart chooser: a row of chart buttons (its UILevelSelectItem
// children, in order) in a horizontal scroll view that scrolls only when the song has more than five
// charts. Set fills it for a song and chooses the remembered chart; a button's click chooses its own.
#pragma once

#include <vector>

#include "app/start/chart_chooser.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {
class ScrollPanel;
}

namespace app {

class UILevelSelectItem;

class UILevelSelect : public engine::Component {
public:
    float spacing = 185;  // between button centres
    engine::SharedClip effBtn_Level = nullptr;

    // Fills the buttons from the song and the player's best scores and chooses a chart in `current`
    // (kept: the buttons' clicks change it).
    void Set(const DB::Song& song, const ChartChooser::BestScores& best, Data::PlaySong& current);
    void SetLevel(int index, int step, int level);

    Data::PlaySong* current() const { return current_; }
    const std::vector<UILevelSelectItem*>& list() const { return list_; }
    int chartCount() const { return count_; }
    bool scrolls() const;

    void Awake() override;
    void Start() override;

    static void DescribeFields(engine::FieldList<UILevelSelect>& f) { f.Add("spacing", &UILevelSelect::spacing); }

private:
    void Layout();
    void CheckSelectAll();

    std::vector<UILevelSelectItem*> list_;
    engine::ScrollPanel* scroll_ = nullptr;
    Data::PlaySong* current_ = nullptr;
    int count_ = 0;
    engine::ScopedConnection scrolled_;
};

}  // namespace app
