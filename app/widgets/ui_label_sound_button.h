// UILabelSoundButton: a sound button whose title and outline labels take the colour of its state, with
// the sticky pressed state (see TextColoredButton).
#pragma once

#include "app/widgets/text_colored_button.h"
#include "app/widgets/ui_sound_button.h"

namespace app {

class UILabelSoundButton : public TextColoredButton<UISoundButton> {
public:
    static void DescribeFields(engine::FieldList<UILabelSoundButton>& f) { DescribeTextFields(f); }
};

}  // namespace app
