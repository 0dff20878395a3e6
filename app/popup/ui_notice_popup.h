// UINoticePopup: the song screen's notice. In Confirm mode it asks whether to watch the tutorial and set
// the timing (after a patch); in Notice mode it tells that a song's files are damaged and has only its
// confirm button. Its picture is the "noticepopup" texture of the common bundle of that name, when the
// bundle opens.
#pragma once

#include <functional>
#include <string>

#include "engine/core/liveness.h"
#include "engine/core/signal.h"
#include "engine/core/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class UINoticePopup : public engine::Component {
public:
    enum class MODE : int { None = 0, Notice = 1, Confirm = 2 };

    // What the popup asks of the app; set by the app root, cleared by whoever set it.
    struct Hooks {
        std::string tutorialVideoPage;                      // the tutorial video's address (a setting)
        std::function<void(const std::string&)> openPage;   // opens an address in the browser
        std::function<void()> openOptionAndTiming;          // the options screen, then the timing screen
    };
    static inline Hooks hooks;

    static constexpr const char* kBundle = "noticepopup";
    static constexpr const char* kTexture = "noticepopup";
    static constexpr engine::Vec2 kNoticeConfirmPosition{0, -130};  // the confirm button alone

    // Shows it in the mode: the mode's text, and its buttons (both for Confirm, the confirm button alone,
    // moved to the middle, for Notice and None).
    void Open(MODE mode);
    // In Confirm mode after a patch: clears the after-patch flag, opens the tutorial video and the
    // options and timing screens. In every mode: hides.
    void OnClick_Confirm();
    // Clears the after-patch flag; hides.
    void OnClick_Cancel();
    bool IsShown() const;

    MODE CommonPopupMode = MODE::None;
    engine::GameObject* texture = nullptr;        // the picture (a SpriteRenderer)
    engine::GameObject* noticetext = nullptr;     // the text (a Label)
    engine::GameObject* ConfirmButton = nullptr;  // Buttons
    engine::GameObject* CancelButton = nullptr;
    int maxLineColumns = 0;                       // the text's lines are broken at this width (0: never)

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<UINoticePopup>& f) {
        f.Add("texture", &UINoticePopup::texture);
        f.Add("noticetext", &UINoticePopup::noticetext);
        f.Add("ConfirmButton", &UINoticePopup::ConfirmButton);
        f.Add("CancelButton", &UINoticePopup::CancelButton);
        f.Add("maxLineColumns", &UINoticePopup::maxLineColumns);
        f.Method("OnClick_Confirm", &UINoticePopup::OnClick_Confirm);
        f.Method("OnClick_Cancel", &UINoticePopup::OnClick_Cancel);
    }

private:
    void LoadPicture();
    void SetText(const std::string& key);

    engine::Vec3 confirmPosition_{};  // the confirm button's place in the template (Confirm mode)
    engine::ScopedConnection confirmClick_, cancelClick_, back_;
    engine::Liveness liveness_;
};

}  // namespace app
