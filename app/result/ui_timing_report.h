// UITimingReport: the result screen's panel of the taps' timing errors: a bar per 5 ms bin from early
// (left) to late (right), the mean and the spread, and, when the play asks for it, the offer to move the
// timing setting by the mean with Apply / No. No closes the panel; after Apply, or without an offer, its
// Close button does.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "chart/play_setting.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "stage/timing_errors.h"

namespace app {

class UITimingReport : public engine::Component {
public:
    // Shows the errors; `setting` is what Apply moves (null: no offer is made).
    void Show(const stage::TimingErrors& errors, Data::PlaySetting* setting);
    void OnClick_Apply();
    void OnClick_No();
    void OnClick_Close();
    // Hides the panel and runs onClose (once per showing).
    void Close();
    bool IsShown() const;

    // The offset on offer, while the offer is shown.
    std::optional<int> offer() const { return offer_; }
    const std::vector<engine::GameObject*>& bars() const { return bars_; }
    const stage::TimingErrors& errors() const { return errors_; }
    // Told the new timing setting after Apply.
    std::function<void(float)> onApplied;
    // Run when the panel closes.
    std::function<void()> onClose;

    engine::GameObject* histogram = nullptr;    // the bars grow up from its origin, centred on it
    engine::GameObject* meanText = nullptr;     // Label
    engine::GameObject* spreadText = nullptr;   // Label
    engine::GameObject* offerPanel = nullptr;   // shown with an offer
    engine::GameObject* offerText = nullptr;    // Label
    engine::GameObject* appliedText = nullptr;  // Label, shown after Apply
    engine::GameObject* applyButton = nullptr;
    engine::GameObject* noButton = nullptr;
    engine::GameObject* closeButton = nullptr;  // shown while no offer waits
    float barPitch = 12;  // units from one bar's centre to the next
    float barWidth = 9;
    float barHeight = 220;  // of the fullest bin

    void Start() override;

    static void DescribeFields(engine::FieldList<UITimingReport>& f) {
        f.Add("histogram", &UITimingReport::histogram);
        f.Add("meanText", &UITimingReport::meanText);
        f.Add("spreadText", &UITimingReport::spreadText);
        f.Add("offerPanel", &UITimingReport::offerPanel);
        f.Add("offerText", &UITimingReport::offerText);
        f.Add("appliedText", &UITimingReport::appliedText);
        f.Add("applyButton", &UITimingReport::applyButton);
        f.Add("noButton", &UITimingReport::noButton);
        f.Add("closeButton", &UITimingReport::closeButton);
        f.Add("barPitch", &UITimingReport::barPitch);
        f.Add("barWidth", &UITimingReport::barWidth);
        f.Add("barHeight", &UITimingReport::barHeight);
        f.Method("OnClick_Apply", &UITimingReport::OnClick_Apply);
        f.Method("OnClick_No", &UITimingReport::OnClick_No);
        f.Method("OnClick_Close", &UITimingReport::OnClick_Close);
    }

private:
    void MakeBars();
    void ShowOffer(bool shown);

    std::vector<engine::GameObject*> bars_;
    std::optional<int> offer_;
    stage::TimingErrors errors_;
    Data::PlaySetting* setting_ = nullptr;
    bool shown_ = false;
    engine::ScopedConnection applyClick_, noClick_, closeClick_;
};

}  // namespace app
