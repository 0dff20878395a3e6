// One row of base arrows (the judgement line): the five base arrow graphics and their effect, the
// five pressed images and the five hit explosions.
#pragma once

#include <array>

#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "engine/scene/game_object.h"
#include "stage/notefield/object_array_fields.h"

namespace stage {

class NewKeyArrow;
class NewExplosion;

class NewKVBaseScript : public engine::Component {
public:
    // The objects carrying the pressed images and explosions, one per lane (any may be missing).
    std::array<engine::GameObject*, 5> KeyArrowObjs{};
    std::array<engine::GameObject*, 5> ExplosionObjs{};
    engine::GameObject* objBase = nullptr;
    engine::GameObject* objBaseEff = nullptr;

    NewKeyArrow* KeyArrow(int lane) const;
    NewExplosion* Explosion(int lane) const;
    // Hides the base arrow graphics and their effect when the play settings ask for it.
    void SetFreeDom();

    static void DescribeFields(engine::FieldList<NewKVBaseScript>& f) {
        AddObjectArrayFields(f, "KeyArrowObjs", &NewKVBaseScript::KeyArrowObjs);
        AddObjectArrayFields(f, "ExplosionObjs", &NewKVBaseScript::ExplosionObjs);
        f.Add("objBase", &NewKVBaseScript::objBase);
        f.Add("objBaseEff", &NewKVBaseScript::objBaseEff);
    }
};

}  // namespace stage
