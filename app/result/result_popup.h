// What every popup of the result sequence offers the sequence (GameResult::Main): it shows, its close
// control is enabled 2 s after it shows, and its close hides it and runs `onClose` (the sequence's next
// step). The best-score, SSS-reward, reward and level-up popups derive from it.
#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace app {

class ResultPopup : public engine::Component {
public:
    static constexpr double kCloseDelaySeconds = 2.0;

    // Set by the sequence before Show; run once per close.
    std::function<void()> onClose;

    // Shows the popup; its close control (the object `closeControl`, a Button) is enabled 2 s later.
    virtual void Show();
    // Hides it and runs onClose; false (nothing done) when it was not shown.
    virtual bool Close();
    bool IsShown() const;
    // Whether the close control takes taps yet.
    bool CanClose() const;

    engine::GameObject* closeControl = nullptr;

    void Update() override;

protected:
    double shownAt_ = -1;
};

}  // namespace app
