// The result scene's registration and the walk of --stage over it.
#include "app/root/result_road.h"

#include <memory>

#include "app/frame/scene_mgr.h"
#include "app/program/game_stage_services.h"
#include "app/program/stage_result_driver.h"
#include "app/result/game_result_main.h"
#include "app/result/result_popup.h"
#include "app/result/timing_report.h"
#include "app/result/ui_timing_report.h"
#include "app/result/ui_next_button.h"
#include "engine/render/host.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "online/game/game_mgr.h"

namespace app {
namespace {

// This prefix and kTiming end in a slash because names are appended to them: "Great" becomes
// Result/Right/ResultBG/Counts/Great/Value.
constexpr const char* kCounts = "Result/Right/ResultBG/Counts/";
constexpr const char* kNext = "Result/Right/Next/Button";
constexpr const char* kPopups = "Result/Center";
constexpr const char* kGrade = "Result/Left/Grade";
constexpr const char* kTiming = "Result/Center/TimingReport/TimingReport/";

// Climbs from the object to its root, putting each parent's name in front: a Close under Box under
// Result gives "Result/Box/Close". The root's name is included, as in the path constants above.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::GameObject* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

// A path that finds nothing counts as not shown, and so does an object that is active itself but
// sits under an inactive parent.
bool Shown(engine::World& world, const std::string& path) {
    const engine::GameObject* o = world.FindByPath(path);
    return o && o->activeInHierarchy();
}

// The timing report as it first shows: the taps, their mean and spread, the fullest bin, the offer.
nlohmann::ordered_json TimingSeen(const UITimingReport& report) {
    const stage::TimingErrors& e = report.errors();
    nlohmann::ordered_json j;
    j["n"] = e.count;
    j["meanMs"] = e.mean;
    j["spreadMs"] = e.spread;
    j["peakMs"] = TimingReport::PeakMs(e);
    // Without an offer the key is still written, with a JSON null, so a reader can tell "no offer"
    // from a missing field.
    j["offerMs"] = report.offer() ? nlohmann::ordered_json(*report.offer()) : nlohmann::ordered_json();
    return j;
}

// A missing object or one without a label reads as an empty string, so the account of the screen
// keeps its key instead of failing.
std::string Text(engine::World& world, const std::string& path) {
    engine::GameObject* o = world.FindByPath(path);
    auto* label = o ? o->GetComponent<engine::Label>() : nullptr;
    return label ? label->text() : std::string();
}

}  // namespace

engine::Status RegisterResultScene(GameStageServices& services, engine::Host& host) {
    services.LoadAtlases("result");
    const engine::TemplateLibrary* library = services.Templates("result");
    const engine::Template* scene = library ? library->Find("Result") : nullptr;
    // A missing bundle and a missing template end here alike, before the scene is registered or
    // the static hook is set.
    if (!scene) return engine::Error{"the result screen (template Result of bundle \"result\") did not load"};
    host.world().scene_manager().Register("Result", *scene);
    GameStageServices* s = &services;
    // The hook is static and keeps a raw pointer to services, so ClearResultScene must run before
    // services is destroyed.
    GameResultMain::instantiate = [s](const std::string& bundle, const std::string& asset, engine::GameObject* parent) {
        return s->Instantiate(bundle, asset, parent);
    };
    return {};
}

void ClearResultScene() { GameResultMain::instantiate = nullptr; }

// Only wires up the driver and returns; the walk happens later through the functions set here.
// They keep raw pointers to the host and its world, which must therefore outlive the driver object
// under parent.
void WalkResultScreen(engine::Host& host, engine::GameObject& parent, bool acceptOffset,
                      std::function<void(nlohmann::ordered_json)> done, std::function<void(const std::string&)> fail) {
    auto* driver = host.world().CreateObject("_StageResultDriver", &parent)->AddComponent<StageResultDriver>();
    engine::Host* h = &host;
    engine::World* world = &host.world();
    // The driver's events go into the host's input queue, so a press takes the host's input path
    // instead of calling a button directly.
    driver->sink = [h](const engine::InputEvent& e) { h->QueueInput(e); };
    driver->fail = std::move(fail);
    driver->finished = std::move(done);
    StageResultDriver::Screen& s = driver->screen;
    s.ready = [] {
        auto* scenes = SceneMgr::Ins();
        // The step alone is not enough: loading must have ended and the scene's main object must
        // exist.
        return scenes && !scenes->IsLoading() && scenes->CurrentSceneStep() == stage::SceneStep::Result && GameResultMain::Ins();
    };
    // The next button is what is pressed once nothing covers it (the timing report opens over it).
    s.atNext = [world] {
        auto* main = GameResultMain::Ins();
        const UITimingReport* report = main ? main->timingReport() : nullptr;
        // A missing report does not block the button; only one that is showing does.
        return Shown(*world, kNext) && !(report && report->IsShown());
    };
    // What the timing report showed when it was first seen, and what was answered.
    auto timing = std::make_shared<nlohmann::ordered_json>();
    // timing is shared because this function fills it and shown reads it later, both after
    // WalkResultScreen has returned. It starts as a JSON null, which counts as empty.
    s.tapNow = [world, timing, acceptOffset]() -> std::optional<std::string> {
        // The timing report opens over the next button: it is answered first.
        auto* main = GameResultMain::Ins();
        if (UITimingReport* report = main ? main->timingReport() : nullptr; report && report->IsShown()) {
            // Filled only at the first sighting, so later calls keep the figures as they first
            // showed.
            if (timing->empty()) *timing = TimingSeen(*report);
            const std::string base = std::string(kTiming) + "Panel/";
            // With an offer, acceptOffset picks Panel/Offer/Apply or Panel/Offer/No, and "applied"
            // records the choice. Without one, Panel/Close is pressed and "applied" is never
            // written.
            if (report->offer()) {
                (*timing)["applied"] = acceptOffset;
                return base + (acceptOffset ? "Offer/Apply" : "Offer/No");
            }
            return base + "Close";
        }
        // Checked after the report, which may cover the button, and before the popups, so a
        // visible next button wins over a popup that could be closed.
        if (Shown(*world, kNext)) return std::string(kNext);
        // The popup of the sequence that shows and takes its close now.
        engine::GameObject* popups = world->FindByPath(kPopups);
        if (!popups) return std::nullopt;
        // Looks at direct children only and takes the first popup that is shown, may close now and
        // has a close control. If none qualifies, the empty result means there is nothing to tap
        // at this moment.
        for (const auto& child : popups->children()) {
            auto* popup = child->GetComponent<ResultPopup>();
            if (popup && popup->IsShown() && popup->CanClose() && popup->closeControl) return PathOf(*popup->closeControl);
        }
        return std::nullopt;
    };
    s.where = [] {
        auto* main = GameResultMain::Ins();
        return main ? std::to_string(static_cast<int>(main->currentStep())) : std::string("none");
    };
    s.shown = [world, timing] {
        nlohmann::ordered_json j;
        auto text = [&](const char* name) { return Text(*world, std::string(kCounts) + name + "/Value"); };
        // The values are the label texts as displayed, not numbers, in the fixed order from
        // Perfect1 down to Miss.
        j["counts"] = {text("Perfect1"), text("Perfect2"), text("Great"), text("Good"), text("Bad"), text("Miss")};
        j["maxCombo"] = text("Combo");
        j["accuracy"] = text("Accuracy");
        j["score"] = text("Score");
        j["myBestScore"] = text("MyBestScore");
        j["myBestAccuracy"] = text("MyBestAccuracy");
        j["worldBestScore"] = text("WorldBestScore");
        j["worldBestAccuracy"] = text("WorldBestAccuracy");
        engine::GameObject* grade = world->FindByPath(kGrade);
        auto* sprite = grade ? grade->GetComponent<engine::SpriteRenderer>() : nullptr;
        j["grade"] = sprite ? sprite->sprite() : std::string();
        // Level and goods come from the game state, not from the screen, and are left out when
        // there is no game manager.
        if (auto* game = online::GameMgr::Ins()) {
            j["level"] = game->MyInfo.Level;
            j["goods"] = game->MyInfo.Goods;
        }
        if (!timing->empty()) {
            j["timing"] = *timing;
            // Read when this function runs, not when the report was first seen, so it can be
            // compared with offerMs and "applied". A run that never saw the report has no "timing"
            // at all.
            if (auto* services = stage::StageServices::Ins()) j["timing"]["settingMs"] = services->PlaySetting().Timing();
        }
        return j;
    };
}

}  // namespace app
