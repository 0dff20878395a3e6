// The opening scene: reads the built-in string table of the language, keeps the logo up for five
// seconds while the login scene loads beside it and its version check runs, then hands over to the
// login and unloads itself. LogoAniEvent is the logo animation's end event.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app::Logo {

class Main : public engine::Component {
public:
    static constexpr float kLogoSeconds = 5;

    engine::GameObject* objLogo = nullptr;
    float logoTime = 0;

    // Ends the logo's wait at once.
    void OnClick_OpenPatchUI() { logoTime = kLogoSeconds; }

    void Start() override;
    void Update() override;

    static void DescribeFields(engine::FieldList<Main>& f) {
        f.Add("objLogo", &Main::objLogo);
        f.Method("OnClick_OpenPatchUI", &Main::OnClick_OpenPatchUI);
    }

private:
    engine::Routine Run();
};

}  // namespace app::Logo

namespace app {

class LogoAniEvent : public engine::Component {
public:
    // Goes on to the step after the current one (SceneMgr.Next).
    void NextScene();

    static void DescribeFields(engine::FieldList<LogoAniEvent>& f) { f.Method("NextScene", &LogoAniEvent::NextScene); }
};

}  // namespace app
