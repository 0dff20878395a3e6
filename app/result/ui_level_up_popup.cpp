// The level-up popup.
#include "app/result/ui_level_up_popup.h"

#include <algorithm>

#include "app/result/result_popup_close.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/text/number_format.h"

namespace app {
namespace {

// The new level grows to this scale and back over kPopSeconds.
constexpr float kPopScale = 1.35f;
// Growing and shrinking take half each, so the peak comes 0.15 s after the change.
constexpr double kPopSeconds = 0.3;

}  // namespace

// Level 8 gives {7, 8}; level 1 gives {1, 1}, as no lower level is shown.
std::pair<int, int> UILevelUPPopup::Numbers(int newLevel) { return {std::max(newLevel - 1, 1), newLevel}; }

void UILevelUPPopup::ShowLevel(int value) {
    shown_ = value;
    if (auto* label = level ? level->GetComponent<engine::Label>() : nullptr)
        label->set_text(engine::FormatNumber(value, "0"));
}

void UILevelUPPopup::Set(int newLevel) {
    const auto [before, after] = Numbers(newLevel);
    target_ = after;
    ShowLevel(before);
}

void UILevelUPPopup::Show() {
    ResultPopup::Show();
    // An absolute time on the clock that Update reads; a negative value means no change is
    // pending.
    changeAt_ = clocks().time + changeSeconds;
    if (level) level->transform().set_localScale({1, 1, 1});
}

void UILevelUPPopup::Start() { closeClick_ = ConnectCloseControl(*this); }

void UILevelUPPopup::Update() {
    // The base class enables the close control here, so this call must stay ahead of the early
    // returns, which apply on most frames.
    ResultPopup::Update();
    if (changeAt_ < 0) return;
    const double since = clocks().time - changeAt_;
    if (since < 0) return;
    // Compared first so the text is set once and not on every frame of the swell.
    if (shown_ != target_) ShowLevel(target_);
    if (!level) return;
    // A short swell on the change, back to its own size.
    const double t = std::min(since / kPopSeconds, 1.0);
    // Rises and falls in straight lines: t = 0.25 gives 1.175, t = 0.5 the full 1.35, and t = 1
    // exactly 1.
    const float scale = 1 + (kPopScale - 1) * static_cast<float>(t < 0.5 ? t * 2 : (1 - t) * 2);
    level->transform().set_localScale({scale, scale, 1});
    // Cleared only after the final scale is written, so even one long frame leaves the label at
    // its own size.
    if (t >= 1) changeAt_ = -1;
}

}  // namespace app
