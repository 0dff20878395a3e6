// The tooltip popup.
#include "app/widgets/ui_tooltip_popup.h"

#include "app/widgets/tooltip_placement.h"
#include "app/widgets/widget_sound.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace app {

// Shows one shared tooltip through a static entry point that finds the registered instance. Awake
// registers it and then hides the moved object, so it starts out of sight. Show activates that
// object, sets the text and calls Fit, which sizes the backing and places it; Update repeats Fit
// while the measured width differs from the fitted one. The touch point is static, so it can be
// set before a popup exists.
void UITooltipPopup::Awake() {
    SetIns(this);
    Moved().SetActive(false);
}

engine::GameObject& UITooltipPopup::Moved() const { return mTrans ? *mTrans : gameObject(); }

bool UITooltipPopup::ShowTooltip(const std::string& text) {
    auto* popup = Ins();
    if (!popup) return false;
    popup->Show(text);
    return true;
}

bool UITooltipPopup::shown() const { return Moved().activeSelf(); }

void UITooltipPopup::Show(const std::string& text) {
    // The check matters because PlayWidgetSound answers an empty clip with the click sound.
    if (OpenAudioClip) PlayWidgetSound(OpenAudioClip);
    Moved().SetActive(true);
    if (auto* label = uiText ? uiText->GetComponent<engine::Label>() : nullptr) label->set_text(text);
    Fit();
}

void UITooltipPopup::Update() {
    // A new text has its size only once it was first drawn: fit again when it differs.
    auto* label = uiText ? uiText->GetComponent<engine::Label>() : nullptr;
    if (label && label->TextSize().x != fitted_.x) Fit();
}

void UITooltipPopup::Fit() {
    engine::GameObject& moved = Moved();
    engine::Vec2 size{0, 0};
    if (auto* label = uiText ? uiText->GetComponent<engine::Label>() : nullptr) {
        fitted_ = label->TextSize();
        // With font size 20 and a text size() of 10 the guess is 110 by 20, and the default
        // padding makes it 158 by 52.
        if (fitted_.x <= 0)  // not laid out yet: a guess from the text's length
            fitted_ = {0.55f * static_cast<float>(label->font_size()) * static_cast<float>(label->text().size()),
                        static_cast<float>(label->font_size())};
        size = {fitted_.x + 2 * padding.x, fitted_.y + 2 * padding.y};
        // A width of -1 matches no measured text, so Update fits again once the real size is
        // known.
        if (label->TextSize().x <= 0) fitted_ = {-1, -1};
    }
    if (auto* bg = uiBG ? uiBG->GetComponent<engine::SpriteRenderer>() : nullptr) {
        if (size.x > 0) bg->set_size(size);
        // Read back so that placement uses the size the backing really draws at, even when there
        // is no label to measure.
        size = bg->DrawSize();
    }
    const engine::Vec2 screen = world().screen_size();
    const auto* cam = camera ? camera->GetComponent<engine::Camera>() : nullptr;
    const engine::Vec2 layout = cam ? engine::Vec2{cam->ViewWidth(), cam->ViewHeight()} : TooltipPlacement::LayoutFor(screen);
    const engine::Vec2 touch = TooltipPlacement::ToLayout(touch_px_, screen, layout);
    const engine::Vec2 p = TooltipPlacement::Place(touch, size, layout);
    // The text and its backing are laid out round the popup's centre; the placement gives the corner.
    const engine::Vec3 old = moved.transform().localPosition();
    // A corner of (100, 50) and a size of 158 by 52 give the centre (179, 24); y grows upwards,
    // and z is kept.
    moved.transform().set_localPosition({p.x + size.x / 2, p.y - size.y / 2, old.z});
}

void UITooltipPopup::Hide() {
    // A second Hide ends here, so the close sound plays once per showing.
    if (!shown()) return;
    Moved().SetActive(false);
    if (CloseAudioClip) PlayWidgetSound(CloseAudioClip);
}

}  // namespace app
