// UIResultInfo: the result panel's thirteen counters and three item labels. SetAction starts the
// count-up (with the looping counting sound after the first delay); when every counter has stopped the
// sound stops, the item labels are filled and onNext runs. A tap anywhere on the screen while counting
// ends the count-up at once.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/result/result_count_up.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {
class Label;
}

namespace app {

class UIResultInfo final : public engine::Component {
public:
    // The 13 counter labels, by path under this object, in the counters' order.
    std::vector<std::string> labels;
    // Per counter [delay, duration] in seconds; missing entries keep the defaults.
    engine::Json timings;
    engine::GameObject* option01 = nullptr;  // miss defence
    engine::GameObject* option02 = nullptr;  // luck rise
    engine::GameObject* option03 = nullptr;  // SSS reward
    // The counting sound: a clip of a common bundle.
    std::string soundBundle = "result";
    std::string countSound;

    std::function<void()> onNext;

    // Starts the count-up of the play in the game state (SendResultData, ReceiveResultData).
    void SetAction();
    // Ends a running count-up now (every label shows its target); false when none runs.
    bool Skip();
    const ResultCountUp& countUp() const { return countUp_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    static void DescribeFields(engine::FieldList<UIResultInfo>& f) {
        f.Add("labels", &UIResultInfo::labels);
        f.Add("timings", &UIResultInfo::timings);
        f.Add("option01", &UIResultInfo::option01);
        f.Add("option02", &UIResultInfo::option02);
        f.Add("option03", &UIResultInfo::option03);
        f.Add("soundBundle", &UIResultInfo::soundBundle);
        f.Add("countSound", &UIResultInfo::countSound);
        f.Method("SetAction", &UIResultInfo::SetAction);
    }

private:
    void Bind();
    void ShowAll();
    void Finish();
    void SetOptions(const std::string& a, const std::string& b, const std::string& c);
    void StopSound();

    ResultCountUp countUp_;
    std::array<engine::Label*, ResultCountUp::kCount> labels_{};
    bool soundPlaying_ = false;
    bool bound_ = false;
};

}  // namespace app
