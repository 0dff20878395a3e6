// The offset offer of the timing report and its texts.
#include "app/result/timing_report.h"

#include <algorithm>
#include <cmath>

#include "engine/text/number_format.h"

namespace app {

std::optional<int> TimingReport::OfferedOffset(const stage::TimingErrors& errors) {
    if (errors.count < kMinTaps || !std::isfinite(errors.mean) || std::fabs(errors.mean) <= kMinMeanMs)
        return std::nullopt;
    return static_cast<int>(std::lround(errors.mean));
}

int TimingReport::PeakMs(const stage::TimingErrors& errors) {
    if (errors.count == 0) return 0;
    const auto fullest = std::max_element(errors.bins.begin(), errors.bins.end());
    return stage::TimingErrors::CentreOf(static_cast<int>(fullest - errors.bins.begin()));
}

float TimingReport::ApplyOffset(Data::PlaySetting& setting, int offsetMs) {
    setting.set_Timing(setting.Timing() + static_cast<float>(offsetMs));
    return setting.Timing();
}

std::string TimingReport::SignedMs(int ms) {
    return (ms > 0 ? "+" : "") + std::to_string(ms);
}

std::string TimingReport::SignedMs(float ms) {
    const std::string text = engine::FormatNumber(ms, "0.0");
    // The rounded text decides the sign too, so 0.04 reads "0.0" and not "+0.0".
    return ms > 0 && text != "0.0" ? "+" + text : text;
}

std::string TimingReport::Ms(float ms) {
    return engine::FormatNumber(ms, "0.0");
}

}  // namespace app
