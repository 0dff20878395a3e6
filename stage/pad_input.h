// What the chart player driver, the note field and the base arrows need of the pads of the loaded
// pad layout. The layout's NewKVKeyInputScript implements it and is the instance while it lives.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/single_instance.h"

namespace stage {

// Ins(): the pads of the current layout, or null before one exists.
class PadInput : public engine::SingleInstance<PadInput> {
public:
    virtual ~PadInput() = default;

    // Fills `press` with the lanes pressed in this step and returns press | held (lane bitmaps).
    virtual int32_t getInputBits(int32_t& press) = 0;
    // The lane's pad is down (pressed or held); on a single chart in landscape either panel counts.
    virtual bool IsButtonPress(int32_t lane) const = 0;
    // The callback of a pad (told true when it goes down, false when it comes up); ignored for a pad
    // number outside the layout.
    virtual void SetBaseArrowEffectObjs(int32_t pad, std::function<void(bool)> callback) = 0;
    virtual int32_t PadCount() const = 0;
};

}  // namespace stage
