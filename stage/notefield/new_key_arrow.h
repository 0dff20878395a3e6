// The pressed image of one base arrow: on while its pad is down, off when it comes up.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace stage {

class NewKeyArrow : public engine::Component {
public:
    // Switches the image's object on or off, only when that changes it.
    void SetAniPlay(bool on);

    static void DescribeFields(engine::FieldList<NewKeyArrow>& /*f*/) {}
};

}  // namespace stage
