// Registration of the song ring's component types.
#include "app/select/select_components.h"

#include "app/select/scroll_item_music_select.h"
#include "app/select/scroll_music_select.h"
#include "app/select/scroll_sound.h"
#include "app/select/ui_change_music_channel.h"
#include "app/select/ui_change_music_level.h"
#include "app/select/ui_drag_event.h"

namespace app {

// Ties each component type of the song ring to the string it is registered under in the given
// registry. The strings match the class names but are separate literals, so renaming a class
// leaves its registered name as it was.
void RegisterSelectComponents(engine::ComponentRegistry& registry) {
    registry.Register<Scroll_MusicSelect>("Scroll_MusicSelect");
    registry.Register<ScrollItem_MusicSelect>("ScrollItem_MusicSelect");
    registry.Register<ScrollSound>("ScrollSound");
    registry.Register<UIChangeMusicChannel>("UIChangeMusicChannel");
    registry.Register<UIChangeMusicLevel>("UIChangeMusicLevel");
    registry.Register<UIDragEvent>("UIDragEvent");
}

}  // namespace app
