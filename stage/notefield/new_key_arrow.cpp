// The pressed image of one base arrow.
#include "stage/notefield/new_key_arrow.h"

#include "engine/scene/game_object.h"

namespace stage {

void NewKeyArrow::SetAniPlay(bool on) {
    if (gameObject().activeSelf() != on) gameObject().SetActive(on);
}

}  // namespace stage
