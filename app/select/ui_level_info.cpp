/*
 * Fills one score row: MakeLevelInfoTexts derives the texts, colour and sprite from the step and
 * the score item, and Set only hands them to the widgets, skipping those that are not there.
 */
#include "app/select/ui_level_info.h"

#include "app/select/bottom_info_rules.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace app {
namespace {

// Null for an unset object and for one without a Label, so callers need one check.
engine::Label* LabelOf(engine::GameObject* o) {
    return o ? o->GetComponent<engine::Label>() : nullptr;
}

}  // namespace

void UILevelInfo::Set(DB::Song::STEP step, const online::MusicScoreItem& item) {
    const LevelInfoTexts t = MakeLevelInfoTexts(step, item);
    if (auto* l = LabelOf(level)) {
        l->set_text(t.level);
        l->color = t.levelColor;
    }
    if (auto* s = grade ? grade->GetComponent<engine::SpriteRenderer>() : nullptr)
        s->set_sprite(t.gradeSprite);
    if (auto* l = LabelOf(accuracy)) l->set_text(t.accuracy);
    if (auto* l = LabelOf(score)) l->set_text(t.score);
}

}  // namespace app
