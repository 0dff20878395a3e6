// DailyCheck: the attendance scene's controller. As the scene starts it makes the board (template
// Monthly_bonus of bundle "monthly_bonus") under the center parent unless the scene holds one, makes
// the shared reward popup for the board's chain, hides the next button until the board has marked
// its days, and starts the attendance music. The exit button (and the back key while the board shows
// no Next) opens the exit check.
#pragma once

#include <functional>
#include <string>

#include "engine/core/liveness.h"
#include "engine/core/signal.h"
#include "engine/core/single_instance.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class MonthlyCheck;

class DailyCheck final : public engine::Component, public engine::SingleInstance<DailyCheck> {
public:
    using Instantiate = std::function<engine::GameObject*(const std::string& bundle, const std::string& asset,
                                                          engine::GameObject* parent)>;
    // An object from a common bundle's template under `parent`, or null; set by the app root.
    static inline Instantiate instantiate;

    engine::GameObject* centerParent = nullptr;
    engine::GameObject* NextBtn = nullptr;  // Button: the board's OnClick_Next
    engine::GameObject* exitBtn = nullptr;  // Button: OnClick_ExitPopup
    std::string musicBundle = "monthly_bonus";
    std::string music = "attendance_bgm";

    void OnClick_ExitPopup();
    // The board has marked its days: Next shows (and takes Enter).
    void ShowNext();
    MonthlyCheck* board() const { return board_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<DailyCheck>& f) {
        f.Add("centerParent", &DailyCheck::centerParent);
        f.Add("NextBtn", &DailyCheck::NextBtn);
        f.Add("exitBtn", &DailyCheck::exitBtn);
        f.Add("musicBundle", &DailyCheck::musicBundle);
        f.Add("music", &DailyCheck::music);
        f.Method("OnClick_ExitPopup", &DailyCheck::OnClick_ExitPopup);
    }

private:
    engine::GameObject* Make(const std::string& bundle, const std::string& asset, engine::GameObject* parent);
    void OnNext();

    MonthlyCheck* board_ = nullptr;
    engine::ScopedConnection nextClick_, exitClick_, backKey_;
    engine::Liveness liveness_;
};

}  // namespace app
