// CoverView: keeps its object's SpriteRenderer large enough to cover the whole view of the camera that
// draws its layer, keeping the picture's proportions (what lies beyond the view is cut off): a title
// picture made for a landscape screen still fills a portrait one, centred, instead of a band with
// black above and below. `size` is the picture's own proportions (its size in a landscape view).
#pragma once

#include "engine/core/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {

class CoverView : public Component {
public:
    Vec2 size{1920, 1080};

    void LateUpdate() override;

    static void DescribeFields(FieldList<CoverView>& f) { f.Add("size", &CoverView::size); }
};

}  // namespace engine
