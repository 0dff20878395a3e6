// UIChangeMusicChannel: a button of the channel panel. It shows pressed while its channel is the ring's;
// a tap changes the ring's channel, or for a channel without songs shows "You have not songlist.".
#pragma once

#include "engine/core/delayed_calls.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class UIChangeMusicChannel final : public engine::Component {
public:
    static constexpr double kRetrySeconds = 0.1;

    int Type = 0;  // Scroll_MusicSelect::CHANNEL

    void OnClick();
    int SongCount() const { return songCount_; }
    bool IsPressed() const;

    void Start() override;

    static void DescribeFields(engine::FieldList<UIChangeMusicChannel>& f) {
        f.Add("Type", &UIChangeMusicChannel::Type);
        f.Method("OnClick", &UIChangeMusicChannel::OnClick);
    }

private:
    // Waits for the ring (it may start after the button).
    void Join();
    void ShowPressed(int channel);

    int songCount_ = 0;
    bool joined_ = false;
    engine::DelayedCall retry_;
    engine::ScopedConnection changed_, click_;
};

}  // namespace app
