// The test aids --sign-in and --nickname: presses the road's buttons the way a player would, through
// the UI's own events (a tap at the object's place on screen, typed text to the focused input). Each
// rule acts when its object shows (becomes active and tappable) and again each time it shows anew, so
// a popup that comes twice is answered twice and a form that does not come is simply never touched.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/program/program_options.h"
#include "engine/input/input_event.h"
#include "engine/scene/component.h"

namespace app {

class RoadDriver final : public engine::Component {
public:
    struct Rule {
        std::string path;  // the object to tap (World::FindByPath)
        // Typed after the tap (the tap focuses an input); empty = a plain tap.
        std::string text;
        // Only while the object at this path is active too (the form a popup answers); empty = always.
        std::string onlyWith;
        // Waits while the object at this path is active (a popup over the button); empty = never.
        std::string unless;
        // Seconds its object must have shown before it acts (a popup that takes its close only after a
        // while, and ends its chain on an earlier one).
        double after = 0;
        // Acts again after this many seconds while its object stays shown (a chain that shows its
        // next entry in the same popup); 0 = once per showing.
        double again = 0;
        bool shown = false;  // acted on since its object last showed
        bool visible = false;
        double seenAt = 0, actedAt = 0;
    };

    // Takes the events; set before the first frame.
    std::function<void(const engine::InputEvent&)> sink;
    std::vector<Rule> rules;
    // Seconds between two actions, so that each tap's frames have run before the next one.
    double spacing = 0.25;

    // The rules for a sign-in kind and a nickname, over the road's object paths.
    static std::vector<Rule> RulesFor(const std::optional<SignInRequest>& signIn, const std::optional<std::string>& nickname,
                                      const std::string& password);

    void Update() override;

private:
    double nextAt_ = 0;
};

}  // namespace app
