// A plain AsyncOperation whose owner reports progress and completion by hand: the scene loader uses it,
// and tests use it as a stand-in for a transfer.
#pragma once

#include <algorithm>
#include <string>

#include "engine/core/async_operation.h"

namespace engine {

class ManualOperation : public AsyncOperation {
public:
    bool IsDone() const override { return done_; }
    float Progress() const override { return done_ ? 1.0f : progress_; }
    void SetProgress(float p) { progress_ = std::clamp(p, 0.0f, 1.0f); }
    void Finish() { done_ = true; }
    void Fail(std::string message) {
        error_ = std::move(message);
        done_ = true;
    }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
};

}  // namespace engine
