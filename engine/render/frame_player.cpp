// Frame sequence timing.
#include "engine/render/frame_player.h"

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace engine {

void FramePlayer::Start() {
    if (play_on_start) Play();
}

void FramePlayer::Play() {
    time_ = 0;
    playing_ = !frames.empty();
    Show(0);
}

void FramePlayer::Stop() { playing_ = false; }

void FramePlayer::Show(int index) {
    if (index == index_ || frames.empty()) return;
    index_ = index;
    if (auto* s = gameObject().GetComponent<SpriteRenderer>()) s->set_sprite(frames[static_cast<size_t>(index)]);
}

void FramePlayer::Update() {
    if (!playing_ || fps <= 0) return;
    time_ += clocks().delta;
    const int n = static_cast<int>(frames.size());
    // A small allowance so frame boundaries that fall on frame times are not missed by rounding.
    int i = static_cast<int>(std::floor(time_ * fps + 1e-6));
    if (i >= n) {
        if (loop) {
            i %= n;
        } else {
            Show(n - 1);
            playing_ = false;
            on_end.Emit();
            return;
        }
    }
    Show(i);
}

}  // namespace engine
