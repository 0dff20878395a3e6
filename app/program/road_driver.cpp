// The road driver's taps and typing.
#include "app/program/road_driver.h"

#include <optional>

#include "app/popup/ui_reward_popup.h"
#include "app/program/tap_events.h"
#include "engine/render/input_script_player.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"

namespace app {
namespace {

// Away from the ids that scripts, fingers and the harness use.
constexpr int64_t kDriverTouchId = 88;

bool Active(engine::World& world, const std::string& path) {
    const engine::GameObject* object = world.FindByPath(path);
    return object && object->activeInHierarchy();
}

// Where to tap the object when it can be tapped now: active, on screen, and (for a button) enabled.
std::optional<engine::Vec2> TapPoint(engine::World& world, const std::string& path) {
    engine::GameObject* object = world.FindByPath(path);
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    if (auto* button = object->GetComponent<engine::Button>(); button && !button->isEnabled()) return std::nullopt;
    auto point = engine::ClickPointOf(world, path);
    if (!point) return std::nullopt;
    return *point;
}

// Whether the logo or one of the common popups over every scene is up: a tap meant for the scene
// would land on it (a player sees nothing of the login behind the logo).
bool CoveredByPopup(engine::World& world) {
    for (const char* path : {"Logo", "UIRoot/ErrorPopup", "UIRoot/ChoicePopup", "UIRoot/WaitingPopup", "UIRoot/ExitPopup"})
        if (Active(world, path)) return true;
    return false;
}

}  // namespace

void RoadDriver::Update() {
    if (!sink) return;
    const double now = clocks().time;
    const bool covered = CoveredByPopup(world());
    for (Rule& rule : rules) {
        // A rule acts once per showing: its object must go away before it acts again. A popup over it
        // or its form not being there only makes it wait.
        const auto point = TapPoint(world(), rule.path);
        if (!point) {
            rule.shown = rule.visible = false;
            continue;
        }
        if (!rule.visible) {
            rule.visible = true;
            rule.seenAt = now;
        }
        if (now < rule.seenAt + rule.after) continue;
        const bool own = rule.path.rfind("UIRoot/", 0) == 0;
        if ((!own && covered) || (!rule.onlyWith.empty() && !Active(world(), rule.onlyWith))) continue;
        if (!rule.unless.empty() && Active(world(), rule.unless)) continue;
        const bool again = rule.shown && rule.again > 0 && now >= rule.actedAt + rule.again;
        if ((rule.shown && !again) || now < nextAt_) continue;
        SendTap(sink, *point, kDriverTouchId, now, clocks().delta);
        if (!rule.text.empty()) {
            engine::InputEvent typed;
            typed.type = engine::InputEventType::kText;
            typed.text = rule.text;
            typed.time = now + 2 * clocks().delta;
            sink(typed);
        }
        rule.shown = true;
        rule.actedAt = now;
        nextAt_ = now + spacing;
        return;  // one action at a time, in rule order
    }
}

}  // namespace app

namespace app {

std::vector<RoadDriver::Rule> RoadDriver::RulesFor(const std::optional<SignInRequest>& signIn,
                                                   const std::optional<std::string>& nickname, const std::string& password) {
    const std::string popup = "Login/LoginPopup/UserInfoPopup/";
    std::vector<Rule> rules;
    const auto add = [&rules](std::string path, std::string text = "") {
        Rule r;
        r.path = std::move(path);
        r.text = std::move(text);
        rules.push_back(std::move(r));
    };
    // What stands between the player and the game, in the order it comes.
    add("Login/PatchUI/Screen/PatchPopup/Frame/OK");
    add("Login/AgreementPopup/Frame/Toggle1");
    add("Login/AgreementPopup/Frame/Toggle2");
    add("Login/AgreementPopup/Frame/Confirm");
    add("Login/LoginPopup/TouchToStart");
    if (signIn) {
        switch (signIn->kind) {
            case SignInRequest::Kind::Guest: add(popup + "SignIn/Guest"); break;
            case SignInRequest::Kind::Google: add(popup + "SignIn/Google"); break;
            case SignInRequest::Kind::Email:
                add(popup + "SignIn/Email");
                add(popup + "Account/Email", signIn->email);
                add(popup + "Account/Password", password);
                add(popup + "Account/SignIn");
                break;
        }
    }
    if (nickname) {
        add(popup + "NickName/Input", *nickname);
        add(popup + "NickName/Check");
        // The server's "you can use it" answer, then the confirmation.
        add("UIRoot/ErrorPopup/Frame/OK");
        rules.back().onlyWith = popup + "NickName";
        add(popup + "NickName/Confirm");
    }
    // The attendance board after the sign-in: its reward popups (each takes its close a while after it
    // shows, and a chain shows the next in the same popup), then Next once no popup covers it.
    const std::string popupClose = "DailyCheck/Center/RewardPopup/Body/Close";
    add(popupClose);
    rules.back().after = UIRewardPopup::kCloseDelaySeconds + 0.2;
    rules.back().again = UIRewardPopup::kCloseDelaySeconds + 0.2;
    add("DailyCheck/Next");
    rules.back().unless = "DailyCheck/Center/RewardPopup";
    return rules;
}

}  // namespace app
