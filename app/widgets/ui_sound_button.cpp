// The sound button.
#include "app/widgets/ui_sound_button.h"

#include "app/widgets/widget_sound.h"

namespace app {

void UISoundButton::Start() {
    engine::Button::Start();
    // Connected first, so the sound starts before any handler that changes the scene.
    sound_ = on_click.Connect([this] { PlayWidgetSound(effButton); });
}

}  // namespace app
