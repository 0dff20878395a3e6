// UIStringLabel: sets its object's Label to the string-table text of a key each time it is shown, so
// templates name texts by key and every language reads its own.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class UIStringLabel : public engine::Component {
public:
    std::string key;

    void OnEnable() override;

    static void DescribeFields(engine::FieldList<UIStringLabel>& f) { f.Add("key", &UIStringLabel::key); }
};

}  // namespace app
