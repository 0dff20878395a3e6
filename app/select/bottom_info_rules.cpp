#include "app/select/bottom_info_rules.h"

#include <cmath>

#include "app/start/chart_chooser.h"
#include "engine/text/number_format.h"
#include "engine/text/text_format.h"

namespace app {

LevelInfoTexts MakeLevelInfoTexts(DB::Song::STEP step, const online::MusicScoreItem& item) {
    LevelInfoTexts t;
    t.level = engine::FormatNumber(item.StepLevel, "0");
    t.levelColor = step == DB::Song::STEP::Double ? kDoubleLevelColor : kSingleLevelColor;
    // The same grade marks as the start popup's chart buttons.
    t.gradeSprite = ChartChooser::GradeSprite(item.Grade);
    // A value the server sends that is no number shows as zero rather than as "NaN%".
    const float accuracy = std::isfinite(item.Accuracy) ? item.Accuracy : 0.0f;
    t.accuracy = engine::FormatText("{0}%", engine::FormatNumber(accuracy, "00.00"));
    t.score = engine::FormatNumber(item.Score, "###,##0");
    return t;
}

std::vector<std::pair<DB::Song::STEP, online::MusicScoreItem>> BestScoreRows(
    const online::MyBestScore& scores) {
    std::vector<std::pair<DB::Song::STEP, online::MusicScoreItem>> rows;
    for (DB::Song::STEP step : {DB::Song::STEP::Single, DB::Song::STEP::Double}) {
        const auto* levels = scores.InfoList.Find(step);
        if (!levels) continue;
        for (const auto& [level, item] : *levels) rows.emplace_back(step, item);
    }
    return rows;
}

std::optional<float> PanelScale(float aspect, float lastAspect) {
    constexpr float kWide = 1.7777778f;
    if (!std::isfinite(aspect) || aspect == lastAspect) return std::nullopt;
    // A window turned back to 16:9 or wider (or to portrait) must not keep the narrow scale.
    if (aspect <= 1 || aspect >= kWide) return 1.0f;
    return 1 - 0.7f * (kWide - aspect);
}

engine::Vec2 UiViewSize(engine::Vec2 screen, float designHeight, float designMinWidth) {
    if (!(screen.x > 0) || !(screen.y > 0)) return {designMinWidth, designHeight};
    const float width = designHeight * screen.x / screen.y;
    if (width >= designMinWidth) return {width, designHeight};
    return {designMinWidth, designMinWidth * screen.y / screen.x};
}

}  // namespace app
