// UIGradeAnimationEF: a grade effect's frame animation. Each time its object is shown it plays
// `textures` (sprite names, onto the SpriteRenderer of its object) over `speed` seconds, `speed` /
// count per frame, while the sprite grows from its own scale to `growTo` times it and, with
// `fadeOut`, fades away: a burst. At the end of the list it starts again when `isLoop`; otherwise it
// hides its object and runs `onEnd` (the result sequence's next step). An empty list ends at once,
// on the first frame, so a sequence waiting on it never stalls.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "engine/scene/transform.h"

namespace app {

class UIGradeAnimationEF : public engine::Component {
public:
    // The frame shown `elapsed` seconds into the play of `count` frames over `speed` seconds, or -1
    // once a play that does not loop has ended (at once for no frames or no time).
    static int FrameAt(double elapsed, int count, float speed, bool loop);

    std::vector<std::string> textures;
    float speed = 1.2f;
    bool isLoop = false;
    float growTo = 1.0f;
    bool fadeOut = false;
    // Runs once per play that ends; set by whoever waits for the effect (before its first frame).
    std::function<void()> onEnd;

    // From the first frame; called each time the object is shown.
    void Play();
    bool isPlaying() const { return playing_; }
    int frame() const { return frame_; }

    void OnEnable() override;
    void Update() override;

    static void DescribeFields(engine::FieldList<UIGradeAnimationEF>& f) {
        f.Add("textures", &UIGradeAnimationEF::textures);
        f.Add("speed", &UIGradeAnimationEF::speed);
        f.Add("isLoop", &UIGradeAnimationEF::isLoop);
        f.Add("growTo", &UIGradeAnimationEF::growTo);
        f.Add("fadeOut", &UIGradeAnimationEF::fadeOut);
        f.Method("Play", &UIGradeAnimationEF::Play);
    }

private:
    void ShowFrame(int index);
    void Shape(double elapsed);
    double elapsed_ = 0;
    int frame_ = -1;
    bool playing_ = false;
    bool baseKept_ = false;
    engine::Vec3 baseScale_{1, 1, 1};
    float baseAlpha_ = 1;
};

}  // namespace app
