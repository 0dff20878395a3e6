// A label whose text is the string-table text of a key, set when it wakes (popups and the stage's
// captions name their texts by key; the language decides the words).
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace stage {

class StageStringLabel final : public engine::Component {
public:
    std::string key;

    void Awake() override { Refresh(); }
    // Sets the Label beside it; without a string table the key itself is shown.
    void Refresh();

    static void DescribeFields(engine::FieldList<StageStringLabel>& f) {
        f.Add("key", &StageStringLabel::key);
        f.Method("Refresh", &StageStringLabel::Refresh);
    }
};

}  // namespace stage
