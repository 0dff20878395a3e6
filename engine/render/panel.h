// A panel groups the drawables and widgets under it: its depth orders them against other panels
// (higher draws on top and takes input first), its alpha multiplies theirs, and with `clip` it hides
// whatever falls outside its rectangle (clip_size, centred on the panel). The nearest panel above an
// object decides its depth and clip; alphas of all panels above multiply.
#pragma once

#include <optional>

#include "engine/core/vec.h"
#include "engine/render/render_device.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {

class Camera;
class GameObject;

class Panel : public Component {
public:
    int depth = 0;
    float alpha = 1;
    bool clip = false;
    Vec2 clip_size{0, 0};

    static void DescribeFields(FieldList<Panel>& f) {
        f.Add("depth", &Panel::depth);
        f.Add("alpha", &Panel::alpha);
        f.Add("clip", &Panel::clip);
        f.Add("clip_size", &Panel::clip_size);
    }

    // What the panels above `object` make of it.
    static int DepthOf(const GameObject& object);
    static float AlphaOf(const GameObject& object);
    // The screen rectangle of the nearest clipping panel above, if any.
    static std::optional<Rect> ClipOf(const GameObject& object, const Camera& camera);
};

}  // namespace engine
