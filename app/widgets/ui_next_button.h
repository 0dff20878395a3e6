// UINextButton: a sound button that, when clicked, hides itself and moves the scene manager on to the
// next scene.
#pragma once

#include "app/widgets/ui_sound_button.h"

namespace app {

class UINextButton : public UISoundButton {
public:
    void Start() override;
    static void DescribeFields(engine::FieldList<UINextButton>& f) { DescribeButtonFields(f); }

private:
    engine::ScopedConnection next_;
};

}  // namespace app
