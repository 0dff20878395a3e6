// The stage manager's two lists of set-up functions: stage objects register here when they start and
// the manager calls every function once the chart has loaded (first all the creators, then all the
// linkers). The stage manager implements it; StageLinks::Ins() is null outside a stage.
#pragma once

#include <functional>

#include "engine/core/single_instance.h"

#include "stage/stage_state.h"

namespace stage {

class StageLinks : public StageState, public engine::SingleInstance<StageLinks> {
public:
    using Func = std::function<void()>;
    // Each returns an id for Remove*; functions are called in the order they were added.
    virtual int AddCreateObjsFunc(Func f) = 0;
    virtual int AddLinkObjsFunc(Func f) = 0;
    virtual void RemoveCreateObjsFunc(int id) = 0;
    virtual void RemoveLinkObjsFunc(int id) = 0;
};

}  // namespace stage
