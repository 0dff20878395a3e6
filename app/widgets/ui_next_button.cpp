// The "next" button.
#include "app/widgets/ui_next_button.h"

#include "app/frame/scene_mgr.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace app {

// The base Start connects the click sound first, so a click starts the sound before this handler
// hides the button and asks SceneMgr for the next scene.
void UINextButton::Start() {
    UISoundButton::Start();
    next_ = on_click.Connect([this] {
        gameObject().SetActive(false);
        if (auto* scenes = SceneMgr::Ins())
            scenes->Next();
        else
            engine::LogWarning("UINextButton '" + gameObject().name() + "': no scene manager to go on with");
    });
}

}  // namespace app
