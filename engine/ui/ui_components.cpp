// Registration of the UI components.
#include "engine/ui/ui_components.h"

#include "engine/anim/tween.h"
#include "engine/render/render_components.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/cover_view.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_group.h"
#include "engine/ui/popup.h"
#include "engine/ui/scroll_panel.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"

namespace engine {

// Binds each UI class to the name by which the registry finds it, and offers one call that adds
// the engine groups a registry still lacks.
void RegisterUiComponents(ComponentRegistry& r) {
    r.Register<UiEventSystem>("UiEventSystem");
    r.Register<Button>("Button");
    r.Register<CoverView>("CoverView");
    r.Register<UiFocusGroup>("UiFocusGroup");
    r.Register<Toggle>("Toggle");
    r.Register<Slider>("Slider");
    r.Register<TextInput>("TextInput");
    r.Register<ScrollPanel>("ScrollPanel");
    r.Register<Popup>("Popup");
    r.Register<PopupStack>("PopupStack");
}

// One name stands for its whole group: once "Button" is found, none of the UI registrations run,
// so a second call leaves that group alone. A registry holding Button but not Slider would stay
// without Slider.
void RegisterEngineComponents(ComponentRegistry& r) {
    if (!r.Find("Camera")) RegisterSceneComponents(r);
    if (!r.Find("SpriteRenderer")) RegisterRenderComponents(r);
    if (!r.Find("Animator")) RegisterAnimComponents(r);
    if (!r.Find("Button")) RegisterUiComponents(r);
}

}  // namespace engine
