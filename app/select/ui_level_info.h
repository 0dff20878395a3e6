// UILevelInfo: one row of the bottom panel's best-score list: the chart's level in the single or
// double colour, the grade sprite, the accuracy and the score.
#pragma once

#include "content/song.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "online/game/my_best_score.h"

namespace engine {
class GameObject;
}

namespace app {

class UILevelInfo : public engine::Component {
public:
    engine::GameObject* level = nullptr;     // Label
    engine::GameObject* grade = nullptr;     // SpriteRenderer
    engine::GameObject* accuracy = nullptr;  // Label
    engine::GameObject* score = nullptr;     // Label

    void Set(DB::Song::STEP step, const online::MusicScoreItem& item);

    static void DescribeFields(engine::FieldList<UILevelInfo>& f) {
        f.Add("level", &UILevelInfo::level);
        f.Add("grade", &UILevelInfo::grade);
        f.Add("accuracy", &UILevelInfo::accuracy);
        f.Add("score", &UILevelInfo::score);
    }
};

}  // namespace app
