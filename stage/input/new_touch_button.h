// One touch button of the pad layout: a box collider that TouchInputMgr hits, the pads it presses and
// the key-effect object shown while it is down.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/box_collider.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace stage {

class NewTouchButton final : public engine::Component {
public:
    std::vector<int32_t> KeyNumList;              // pad numbers
    engine::GameObject* animKeyEffect = nullptr;  // shown while pressed; may be none
    engine::BoxCollider* Col = nullptr;           // defaults to the box collider of its own object

    static void DescribeFields(engine::FieldList<NewTouchButton>& f);

    void Start() override;
    void OnDestroy() override;

    void Down();
    void Up();
    void DragOver() { Down(); }
    void DragOut() { Up(); }

    // The right-panel buttons sit on layer "Touch2"; all others belong to the left (or only) panel.
    bool OnRightPanel() const;

private:
    engine::Json KeyNums() const;
    engine::Status SetKeyNums(const engine::Json& j);
    engine::GameObject* ColObject() const;
    engine::Status SetColObject(engine::GameObject* o);
    // Pad numbers the layout has; a number outside it is reported once and never touched.
    bool PadInLayout(int32_t pad) const;
};

}  // namespace stage
