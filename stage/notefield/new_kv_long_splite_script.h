// One long note, carried by the line of its tail: a bar from the head arrow ("ArrowStart") down to
// the tail. While the lane's pad holds the head on the base arrows the head stays there and the bar
// shrinks as the tail comes up.
#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "stage/notefield/new_kv_splite_script.h"

namespace stage {

class NewKVLongSpliteScript : public NewKVSpliteScript {
public:
    engine::Transform* mBarTm = nullptr;
    engine::Transform* mArrowStartTm = nullptr;
    // Stage height of the head arrow.
    float fBarStartY = 0;
    // Reverse scroll was on when the note was built.
    bool bIsDrop = false;

    // Finds the children "Bar" and "ArrowStart" (either may be missing).
    void FindParts();
    // Half the height of the bar graphic at its present scale, in stage units; 0 without one.
    float BarHalfHeight() const;

    void Update() override;

    static void DescribeFields(engine::FieldList<NewKVLongSpliteScript>& f) {
        NewKVSpliteScript::DescribeFields(f);
        f.Add("fBarStartY", &NewKVLongSpliteScript::fBarStartY);
        f.Add("bIsDrop", &NewKVLongSpliteScript::bIsDrop);
    }

private:
    void UpdateLong();
};

}  // namespace stage
