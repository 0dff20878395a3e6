// UIEFAnimation_Sprite: the kit's sprite animation (FramePlayer) shown only while it has frames. Play
// shows the object and plays from the first frame when there are frames, else hides it; Stop stops
// and hides it.
#pragma once

#include "engine/render/frame_player.h"

namespace app {

class UIEFAnimation_Sprite : public engine::FramePlayer {
public:
    void Play();
    void Stop();

    static void DescribeFields(engine::FieldList<UIEFAnimation_Sprite>& f) {
        f.Add("frames", &engine::FramePlayer::frames);
        f.Add("fps", &engine::FramePlayer::fps);
        f.Add("loop", &engine::FramePlayer::loop);
        f.Add("play_on_start", &engine::FramePlayer::play_on_start);
        f.Method("Play", &UIEFAnimation_Sprite::Play);
        f.Method("Stop", &UIEFAnimation_Sprite::Stop);
    }
};

}  // namespace app
