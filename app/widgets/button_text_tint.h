// ButtonTextTint: gives a button's title and every outline label under it the text colour of the
// button's state. The normal colour is the title's colour when the tint starts.
#pragma once

#include <vector>

#include "app/widgets/button_text_colors.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace app {

class ButtonTextTint {
public:
    // Collects the labels: the title's and those of the outline labels under `button`.
    void Start(engine::GameObject& button, engine::GameObject* title, ButtonTextColors& colors,
               bool default_from_title);
    void Apply(engine::Button::State state, const ButtonTextColors& colors);
    const std::vector<engine::Label*>& labels() const { return labels_; }

private:
    std::vector<engine::Label*> labels_;
};

}  // namespace app
