// UIBestScorePopup: a new personal best ("MyBestScorePopup") or world best ("WorldBestScorePopup")
// with its score, accuracy and grade badge. Show fills it from the game state's result answer: the
// personal popup shows the player's best, the world popup the world best (set by this play, so its
// grade is the play's grade: the answer carries no world-best grade).
#pragma once

#include "app/result/result_popup.h"
#include "engine/core/signal.h"
#include "engine/scene/field.h"
#include "online/protocol/answer_records.h"

namespace app {

class UIBestScorePopup : public ResultPopup {
public:
    bool isWorld = false;

    engine::GameObject* score = nullptr;     // Label, "###,##0"
    engine::GameObject* accuracy = nullptr;  // Label, "###,##0.00%"
    engine::GameObject* grade = nullptr;     // SpriteRenderer, "score_f" … "score_sss"

    void Set(int bestScore, float bestAccuracy, int bestGrade);
    void Set(const Data::ReceiveResult& answer);
    void Show() override;
    void Start() override;

    static void DescribeFields(engine::FieldList<UIBestScorePopup>& f) {
        f.Add("isWorld", &UIBestScorePopup::isWorld);
        f.Add("score", &UIBestScorePopup::score);
        f.Add("accuracy", &UIBestScorePopup::accuracy);
        f.Add("grade", &UIBestScorePopup::grade);
        f.Add("closeControl", &ResultPopup::closeControl);
    }

private:
    engine::ScopedConnection closeClick_;
};

}  // namespace app
