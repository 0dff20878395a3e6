// Plays a sequence of sprites on the SpriteRenderer of its object at a frame rate: the video player
// (a clip is a frame sequence) and frame animations. Without looping it holds the last frame and
// raises on_end once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {

class FramePlayer : public Component {
public:
    std::vector<std::string> frames;
    float fps = 12;
    bool loop = false;
    bool play_on_start = true;
    Signal<> on_end;

    void Play();  // from the first frame
    void Stop();
    bool is_playing() const { return playing_; }
    int frame() const { return index_; }

    void Start() override;
    void Update() override;

    static void DescribeFields(FieldList<FramePlayer>& f) {
        f.Add("frames", &FramePlayer::frames);
        f.Add("fps", &FramePlayer::fps);
        f.Add("loop", &FramePlayer::loop);
        f.Add("play_on_start", &FramePlayer::play_on_start);
        f.Method("Play", &FramePlayer::Play);
        f.Method("Stop", &FramePlayer::Stop);
    }

private:
    void Show(int index);
    double time_ = 0;
    int index_ = -1;
    bool playing_ = false;
};

}  // namespace engine
