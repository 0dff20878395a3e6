// UILevelUPPopup: the player's level rising. Set(level) shows the old level (level − 1, at least 1);
// `changeSeconds` after the popup shows, the label turns to the new level and grows briefly.
#pragma once

#include <utility>

#include "app/result/result_popup.h"
#include "engine/core/signal.h"
#include "engine/scene/field.h"

namespace app {

class UILevelUPPopup : public ResultPopup {
public:
    // {shown first, shown after the change}.
    static std::pair<int, int> Numbers(int level);

    float changeSeconds = 1.0f;
    engine::GameObject* level = nullptr;  // Label, format "0"

    void Set(int newLevel);
    void Show() override;
    void Start() override;
    void Update() override;
    // The level the label shows now.
    int shownLevel() const { return shown_; }

    static void DescribeFields(engine::FieldList<UILevelUPPopup>& f) {
        f.Add("changeSeconds", &UILevelUPPopup::changeSeconds);
        f.Add("level", &UILevelUPPopup::level);
        f.Add("closeControl", &ResultPopup::closeControl);
    }

private:
    void ShowLevel(int value);
    int target_ = 1;
    int shown_ = 1;
    double changeAt_ = -1;
    engine::ScopedConnection closeClick_;
};

}  // namespace app
