// The grade effects' frame animation.
#include "app/result/ui_grade_animation_ef.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace app {

int UIGradeAnimationEF::FrameAt(double elapsed, int count, float speed, bool loop) {
    if (count <= 0) return -1;
    if (speed <= 0) return loop ? 0 : -1;
    const double perFrame = static_cast<double>(speed) / count;
    // A small allowance so a frame boundary that falls on a frame time is not missed by rounding.
    const auto index = static_cast<long long>(std::floor(elapsed / perFrame + 1e-6));
    if (index < count) return static_cast<int>(std::max(index, 0LL));
    return loop ? static_cast<int>(index % count) : -1;
}

void UIGradeAnimationEF::OnEnable() { Play(); }

void UIGradeAnimationEF::Play() {
    auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!baseKept_) {
        // The template's own scale and alpha are where every play starts from.
        baseScale_ = transform().localScale();
        baseAlpha_ = sprite ? sprite->alpha() : 1;
        baseKept_ = true;
    }
    elapsed_ = 0;
    frame_ = -1;
    playing_ = true;
    Shape(0);
    if (!textures.empty()) ShowFrame(0);
}

void UIGradeAnimationEF::ShowFrame(int index) {
    if (index == frame_) return;
    frame_ = index;
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>())
        sprite->set_sprite(textures[static_cast<size_t>(index)]);
}

void UIGradeAnimationEF::Shape(double elapsed) {
    const double pass = speed > 0 ? std::fmod(elapsed, static_cast<double>(speed)) / speed : 0;
    const auto t = static_cast<float>(pass);
    const float grow = 1 + (growTo - 1) * t;
    transform().set_localScale({baseScale_.x * grow, baseScale_.y * grow, baseScale_.z});
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>())
        sprite->set_alpha(fadeOut ? baseAlpha_ * (1 - t) : baseAlpha_);
}

void UIGradeAnimationEF::Update() {
    if (!playing_) return;
    elapsed_ += clocks().delta;
    const int index = FrameAt(elapsed_, static_cast<int>(textures.size()), speed, isLoop);
    if (index < 0) {
        playing_ = false;
        // The listener may destroy this effect: it is taken first and runs last.
        auto end = onEnd;
        gameObject().SetActive(false);
        if (end) end();
        return;
    }
    Shape(elapsed_);
    ShowFrame(index);
}

}  // namespace app
