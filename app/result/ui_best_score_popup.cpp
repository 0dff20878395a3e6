// The best-score popups.
#include "app/result/ui_best_score_popup.h"

#include "app/result/grade_names.h"
#include "app/result/result_popup_close.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/text/number_format.h"
#include "online/game/game_mgr.h"

namespace app {

// Writes a best score, its accuracy and its grade badge into the popup's widgets, taking the
// personal or the world figures as isWorld says. Show fills the widgets before the base class
// makes the popup visible, so figures from an earlier play do not appear first. Each widget is
// optional: a null object or one lacking the expected component is skipped and the others are
// still written.
void UIBestScorePopup::Set(int bestScore, float bestAccuracy, int bestGrade) {
    if (auto* label = score ? score->GetComponent<engine::Label>() : nullptr)
        label->set_text(engine::FormatNumber(bestScore, "###,##0"));
    if (auto* label = accuracy ? accuracy->GetComponent<engine::Label>() : nullptr)
        label->set_text(engine::FormatNumber(bestAccuracy, "###,##0.00") + "%");
    if (auto* sprite = grade ? grade->GetComponent<engine::SpriteRenderer>() : nullptr)
        sprite->set_sprite(GradeBadgeName(bestGrade));
}

void UIBestScorePopup::Set(const Data::ReceiveResult& answer) {
    if (isWorld)
        Set(answer.WorldBestScore, answer.WorldBestAccuracy, answer.Grade);
    else
        Set(answer.MyBestScore, answer.MyBestAccuracy, answer.MyBestGrade);
}

void UIBestScorePopup::Show() {
    // Without a game state the popup still shows, so a sequence waiting for its close can go on.
    if (auto* game = online::GameMgr::Ins()) Set(game->ReceiveResultData);
    ResultPopup::Show();
}

void UIBestScorePopup::Start() { closeClick_ = ConnectCloseControl(*this); }

}  // namespace app
