// The sprite animation shown only with frames.
#include "app/widgets/ui_ef_animation_sprite.h"

#include "engine/scene/game_object.h"

namespace app {

void UIEFAnimation_Sprite::Play() {
    gameObject().SetActive(!frames.empty());
    if (!frames.empty()) engine::FramePlayer::Play();
}

void UIEFAnimation_Sprite::Stop() {
    engine::FramePlayer::Stop();
    gameObject().SetActive(false);
}

}  // namespace app
