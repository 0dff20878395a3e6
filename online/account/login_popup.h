// LoginPopup: the title of the login scene. Its intro (logo and intro music) gives way to the title
// (looping title music); once the tables are read, the touch-to-start control starts the sign-in.
//
// Children: "Background" (picture "login_title_bg"), "Intro", "Title" (logo "login_logo"), "Version"
// (the app version), "TouchToStart" (a button over the lower screen, with its "Label").
#pragma once

#include "engine/core/liveness.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace online {

class LoginPopup final : public engine::Component {
public:
    // Shows the popup and plays the intro, then the title.
    void StartPatch();
    // The touch-to-start control: hides itself and starts the automatic sign-in.
    void OpenTouchToStart();
    void ShowTouchToStart(bool shown);
    bool IntroDone() const { return introDone_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<LoginPopup>& f) { f.Method("OpenTouchToStart", &LoginPopup::OpenTouchToStart); }

private:
    engine::Routine Intro();
    engine::GameObject* Child(const char* path) const;

    engine::GameObject* intro_ = nullptr;
    engine::GameObject* title_ = nullptr;
    engine::GameObject* touchToStart_ = nullptr;
    bool introStarted_ = false;
    bool introDone_ = false;
    engine::Liveness liveness_;
};

}  // namespace online
