// Text colours of a button's labels.
#include "app/widgets/button_text_tint.h"

#include <algorithm>

#include "app/widgets/ui_label_outline.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"

namespace app {

// Collects the labels once, replacing any earlier list, and Apply then recolours just those; a
// label added under the button later keeps its own colour until Start runs again.
void ButtonTextTint::Start(engine::GameObject& button, engine::GameObject* title, ButtonTextColors& colors,
                           bool default_from_title) {
    labels_.clear();
    engine::Label* title_label = title ? title->GetComponent<engine::Label>() : nullptr;
    if (title_label) {
        labels_.push_back(title_label);
        // Written into the caller's colours, so it must be read before Apply tints the title, or a
        // state colour would become the normal one.
        if (default_from_title) colors.normal = title_label->color;
    }
    std::vector<UILabel_OutLine*> outlined;
    button.GetComponentsInChildren<UILabel_OutLine>(outlined, true);
    for (auto* o : outlined) {
        auto* l = o->GetComponent<engine::Label>();
        // The title may carry an outline itself; the search keeps it from being listed twice.
        if (l && std::find(labels_.begin(), labels_.end(), l) == labels_.end()) labels_.push_back(l);
    }
}

void ButtonTextTint::Apply(engine::Button::State state, const ButtonTextColors& colors) {
    const engine::Color c = colors.For(state);
    for (auto* l : labels_) l->color = c;
}

}  // namespace app
