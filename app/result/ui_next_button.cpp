// The result scene's next button.
#include "app/result/ui_next_button.h"

#include "app/frame/scene_mgr.h"
#include "app/result/game_result_main.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace app {

// Finds the Button, on the `button` object or on this one, and connects its click to a handler
// that works once. clicked_ latches on the first call and nothing here resets it, so later taps
// return at once.
void UINextButton::Awake() {
    engine::GameObject* target = button ? button : &gameObject();
    if (auto* b = target->GetComponent<engine::Button>())
        connection_ = engine::ScopedConnection(b->on_click.Connect([this] { OnClick_Next(); }));
    else
        engine::LogError("UINextButton: no Button to wire");
}

// Replacing the held connection drops the click handler, whose lambda captures this.
void UINextButton::OnDestroy() { connection_ = {}; }

void UINextButton::OnClick_Next() {
    if (clicked_) return;
    clicked_ = true;
    if (auto* main = GameResultMain::Ins()) main->gameObject().SetActive(false);
    if (auto* scenes = SceneMgr::Ins()) scenes->Next();
    else engine::LogError("UINextButton: no scene manager to go on with");
}

}  // namespace app
