// Registration of the component types of app/frame/.
#include "app/frame/frame_components.h"

#include "app/frame/animation_mgr.h"
#include "app/frame/dont_destroy.h"
#include "app/frame/logo_main.h"
#include "app/frame/scene_mgr.h"
#include "app/frame/ui_loading.h"

namespace app {

// Ties each frame component type to the name under which a template asks for it; the strings are
// looked up as text, so Logo::Main has to stay "Logo.Main" here and there.
void RegisterFrameComponents(engine::ComponentRegistry& registry) {
    registry.Register<SceneMgr>("SceneMgr");
    registry.Register<UILoading>("UILoading");
    registry.Register<AnimationMgr>("AnimationMgr");
    registry.Register<DontDestroy>("DontDestroy");
    registry.Register<Logo::Main>("Logo.Main");
    registry.Register<LogoAniEvent>("LogoAniEvent");
}

}  // namespace app
