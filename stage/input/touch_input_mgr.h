// Turns the touches of each fixed step into touch buttons going down and coming up: a ray from the pad
// camera through every touch marks the buttons it covers, then all releases go out before all presses.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/single_instance.h"
#include "engine/core/vec.h"
#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace stage {

class NewTouchButton;

class TouchInputMgr final : public engine::Component, public engine::SingleInstance<TouchInputMgr> {
public:
    struct STATE {
        NewTouchButton* Btn = nullptr;
        bool PreState = false;  // down as far as the button's listeners know
        bool CurState = false;  // a touch covers the button in this step
    };

    std::vector<STATE> list1;  // buttons of the left (or only) panel
    std::vector<STATE> list2;  // buttons of the right panel
    engine::Camera* currentCamera = nullptr;
    bool isPortraitMode = false;
    uint32_t layer1 = 0, layer2 = 0;
    int32_t oldCount = 0;

    // Touches are read first in every step: pads (-200), then the chart driver (-100).
    int ExecutionOrder() const override { return -300; }
    void Awake() override;
    void Start() override;
    void FixedUpdate() override { ProcessTouches(); }
    void OnDestroy() override;

    void ProcessTouches();
    // Marks the buttons under a screen point; false only when the camera cannot map the point.
    bool Raycast(engine::Vec2 point);

    // Buttons join the list of their panel when they start (or when this starts, for those already there).
    void AddButton(NewTouchButton* button);
    void RemoveButton(NewTouchButton* button);
};

}  // namespace stage
