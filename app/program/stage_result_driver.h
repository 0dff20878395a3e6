// What `rhythm --stage` does on the result screen, the way a player would: closes each popup of the
// sequence once its close control takes taps, and when the next button shows reads what the screen
// displays (the result line's "resultScreen") and presses it. A screen that never gets there ends the
// run with a message that says where it stopped.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/input_event.h"
#include "engine/scene/component.h"

namespace app {

class StageResultDriver final : public engine::Component {
public:
    // What the driver reads of the screen; set by the app root (the screen's classes live above it).
    struct Screen {
        std::function<bool()> ready;                        // the result scene is current
        std::function<std::optional<std::string>()> tapNow; // the close control of a popup that takes taps, or the next button
        std::function<bool()> atNext;                       // the next button shows
        std::function<nlohmann::ordered_json()> shown;      // what the screen displays after its count-up
        std::function<std::string()> where;                 // the sequence's step, for a message
    };

    Screen screen;
    std::function<void(const engine::InputEvent&)> sink;
    std::function<void(const std::string&)> fail;
    // Called once the next button is pressed, with what the screen displayed then.
    std::function<void(nlohmann::ordered_json shown)> finished;
    double spacing = 0.25;
    double giveUpAfter = 300;

    void Update() override;

private:
    nlohmann::ordered_json shown_;
    double nextAt_ = 0;
    double startedAt_ = -1;
    bool done_ = false;
};

}  // namespace app
