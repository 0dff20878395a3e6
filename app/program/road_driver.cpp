// The road driver's taps and typing.
#include "app/program/road_driver.h"

#include "engine/render/input_script_player.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"

namespace app {
namespace {

// Away from the ids that scripts, fingers and the harness use.
constexpr int64_t kDriverTouchId = 88;

// Whether the object can be tapped now: active, on screen, and (for a button) enabled.
bool Tappable(engine::World& world, const std::string& path) {
    engine::GameObject* object = world.FindByPath(path);
    if (!object || !object->activeInHierarchy()) return false;
    if (auto* button = object->GetComponent<engine::Button>(); button && !button->isEnabled()) return false;
    return ClickPointOf(world, path).ok();
}

}  // namespace

void RoadDriver::Update() {
    if (!sink) return;
    const double now = clocks().time;
    for (Rule& rule : rules) {
        const bool shows = Tappable(world(), rule.path) && (!rule.when || rule.when());
        // A rule acts once per showing: the object must go away (or the condition fail) before it acts again.
        if (!shows) {
            rule.shown = false;
            continue;
        }
        if (rule.shown || rule.done >= rule.times || now < nextAt_) continue;
        const auto point = engine::ClickPointOf(world(), rule.path);
        if (!point) continue;
        engine::InputEvent down;
        down.type = engine::InputEventType::kTouchDown;
        down.touch_id = kDriverTouchId;
        down.position = *point;
        down.time = now;
        engine::InputEvent up = down;
        up.type = engine::InputEventType::kTouchUp;
        up.time = now + clocks().delta;
        sink(down);
        sink(up);
        if (!rule.text.empty()) {
            engine::InputEvent typed;
            typed.type = engine::InputEventType::kText;
            typed.text = rule.text;
            typed.time = up.time + clocks().delta;
            sink(typed);
        }
        rule.shown = true;
        ++rule.done;
        nextAt_ = now + spacing;
        return;  // one action at a time, in rule order
    }
}

}  // namespace app

namespace app {

std::vector<RoadDriver::Rule> RoadDriver::RulesFor(const std::optional<SignInRequest>& signIn,
                                                   const std::optional<std::string>& nickname, const std::string& password) {
    std::vector<Rule> rules;
    (void)signIn;
    (void)nickname;
    (void)password;
    return rules;
}

}  // namespace app
