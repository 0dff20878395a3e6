// The driver's effects: lane explosions through the base arrows' triggers and the judgement sounds.
#include "engine/core/log.h"
#include "stage/note_field.h"
#include "stage/player/new_kv_player_script.h"
#include "stage/sound_mgr.h"

namespace stage {

namespace {
constexpr int kLanesPerGroup = 5;
constexpr int kLongArrow = 0, kLongStart = 1, kLongEnd = 3;
}  // namespace

// Flattens the triggers into one table: lane j of group g lands at g * 5 + j, so lane 2 of group 1
// is index 7. Lanes past the fifth are dropped, and slots of a shorter group stay empty. Without
// arrows or groups the earlier table is kept.
void NewKVPlayerScript::LinkExplosionEffecFunc() {
    const BaseArrows* arrows = BaseArrows::Ins();
    if (!arrows) return;
    const auto groups = arrows->ExplosionTriggers();
    if (groups.empty()) return;
    mDelegateEffectObjFunc.assign(groups.size() * kLanesPerGroup, {});
    for (size_t g = 0; g < groups.size(); ++g) {
        for (size_t j = 0; j < groups[g].size() && j < static_cast<size_t>(kLanesPerGroup); ++j)
            mDelegateEffectObjFunc[g * kLanesPerGroup + j] = groups[g][j];
    }
}

void NewKVPlayerScript::ExplosionEffect(int index) {
    if (index < 0 || static_cast<size_t>(index) >= mDelegateEffectObjFunc.size()) return;
    // An empty slot tests false, so a lane that got no trigger is skipped instead of called.
    if (const auto& trigger = mDelegateEffectObjFunc[static_cast<size_t>(index)]) trigger();
}

int NewKVPlayerScript::EffectClipIndex(int grade, int longType) {
    // A plain arrow's grade is itself the clip index: grade 2 gives clip 2, while 5 or -1 falls to
    // kMissClip.
    if (longType == kLongArrow) return grade >= 0 && grade <= 4 ? grade : kMissClip;
    if (longType == kLongStart || longType == kLongEnd) return kHoldClip;
    return -1;  // a hold that goes on makes no sound
}

void NewKVPlayerScript::UpdateGradeEffect(int grade, int longType) {
    const int clip = EffectClipIndex(grade, longType);
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (clip < 0 || !effClips[static_cast<size_t>(clip)]) return;
    if (SoundMgr* sound = SoundMgr::Ins()) sound->PlayNEffectSound(effClips[static_cast<size_t>(clip)]);
}

}  // namespace stage
