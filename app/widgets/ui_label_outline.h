// UILabel_OutLine: a label whose text is the string-table text of `key` (the key itself when the table
// has none), drawn with an outline. The text is set when it wakes and again each time it is shown, so
// a change of language reaches labels shown later.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class UILabel_OutLine : public engine::Component {
public:
    std::string key;
    int outline = 2;  // pixels, used when the label has none of its own

    void Awake() override { Apply(); }
    void OnEnable() override { Apply(); }
    void Apply();

    static void DescribeFields(engine::FieldList<UILabel_OutLine>& f) {
        f.Add("key", &UILabel_OutLine::key);
        f.Add("outline", &UILabel_OutLine::outline);
    }
};

}  // namespace app
