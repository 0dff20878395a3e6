// UISoundButton: a button that plays its click sound (`effButton`, else the sound manager's click
// sound) before its click handlers run. A disabled button, a click while another button is being
// handled and the mouse's other buttons (the event system sends only the first) play nothing.
#pragma once

#include "app/widgets/button_fields.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/signal.h"
#include "engine/ui/button.h"

namespace app {

class UISoundButton : public engine::Button {
public:
    engine::SharedClip effButton;  // set by code; templates leave the manager's click sound

    void Start() override;

    static void DescribeFields(engine::FieldList<UISoundButton>& f) { DescribeButtonFields(f); }

private:
    engine::ScopedConnection sound_;
};

}  // namespace app
