// One row of base arrows.
#include "stage/notefield/new_kv_base_script.h"

#include "stage/notefield/new_explosion.h"
#include "stage/notefield/new_key_arrow.h"
#include "stage/notefield/note_field_display.h"

namespace stage {

NewKeyArrow* NewKVBaseScript::KeyArrow(int lane) const {
    // A lane outside 0 to 4, an empty slot and an object without the component all give null, so
    // callers need only test the result.
    if (lane < 0 || lane >= static_cast<int>(KeyArrowObjs.size())) return nullptr;
    engine::GameObject* o = KeyArrowObjs[static_cast<size_t>(lane)];
    return o ? o->GetComponent<NewKeyArrow>() : nullptr;
}

NewExplosion* NewKVBaseScript::Explosion(int lane) const {
    if (lane < 0 || lane >= static_cast<int>(ExplosionObjs.size())) return nullptr;
    engine::GameObject* o = ExplosionObjs[static_cast<size_t>(lane)];
    return o ? o->GetComponent<NewExplosion>() : nullptr;
}

void NewKVBaseScript::SetFreeDom() {
    // This only switches off: calling it again after the setting is cleared does not bring the
    // graphics back.
    if (!NoteFieldDisplay::Current().hideBaseArrows) return;
    if (objBase) objBase->SetActive(false);
    if (objBaseEff) objBaseEff->SetActive(false);
}

}  // namespace stage
