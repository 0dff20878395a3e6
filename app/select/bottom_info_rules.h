// What the song screen's bottom panel shows, without the scene: a score row's texts and colours, the
// rows of a song's best scores in the order they are listed, the panel's scale on screens narrower
// than 16:9, and where the bar and the score panel stand in a UI 1080 units high.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/song.h"
#include "engine/core/color.h"
#include "engine/core/vec.h"
#include "online/game/my_best_score.h"

namespace app {

struct LevelInfoTexts {
    std::string level;         // "0"
    engine::Color levelColor;  // red for a single chart, green for a double one
    std::string gradeSprite;   // "score_f" … "score_sss", "score_new" without a grade
    std::string accuracy;      // "{0}%" of "00.00"
    std::string score;         // "###,##0"
};

inline constexpr engine::Color kSingleLevelColor{1, 0.05f, 0.05f, 1};
inline constexpr engine::Color kDoubleLevelColor{0.5f, 0.9f, 0.18f, 1};

LevelInfoTexts MakeLevelInfoTexts(DB::Song::STEP step, const online::MusicScoreItem& item);

// One row per single-chart item, then one per double-chart item, each in stored order.
std::vector<std::pair<DB::Song::STEP, online::MusicScoreItem>> BestScoreRows(
    const online::MyBestScore& scores);

// The scale of the panel for a screen of `aspect` (width / height) when the last one applied was
// `lastAspect`: 1 − 0.7 · (16/9 − aspect) for a changed landscape aspect below 16:9, 1 for any other
// changed aspect (so a window widened again gets its full size back), nothing for an unchanged one.
std::optional<float> PanelScale(float aspect, float lastAspect);

// The UI camera keeps 1080 units of height, and at least 1080 of width: a portrait window sees more
// height. The visible width and height for a screen of `screen` pixels.
engine::Vec2 UiViewSize(engine::Vec2 screen, float designHeight = 1080, float designMinWidth = 1080);

}  // namespace app
