// The option display's labels.
#include "stage/manager/ui_option.h"

#include <cstdlib>

#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "stage/chart_driver.h"
#include "stage/stage_services.h"

namespace stage {
namespace {

// Cheer table categories.
constexpr int32_t kMissDefence = 0, kLuckRise = 1, kSSSReward = 2;

// The string-table text of `key` with {0} replaced by `value`.
std::string Format(const StageServices& s, const std::string& key, int32_t value) {
    const std::string pattern = s.GetString(key);
    const std::string v = std::to_string(value);
    std::string text;
    size_t from = 0;
    for (size_t at = pattern.find("{0}"); at != std::string::npos; at = pattern.find("{0}", from)) {
        text.append(pattern, from, at - from);
        text += v;
        from = at + 3;
    }
    text.append(pattern, from, std::string::npos);
    return text;
}

}  // namespace

std::string UIOption::FormatCount(int64_t value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

void UIOption::SetText(engine::GameObject* o, const std::string& text) {
    if (auto* label = o ? o->GetComponent<engine::Label>() : nullptr) label->set_text(text);
}

void UIOption::Start() {
    if (auto* driver = ChartDriver::Ins()) {
        driver->SetUpdateMissDefence([this](int left) { OnUpdateMissDefence(left); });
        registered_ = true;
    }
    Refresh();
}

void UIOption::OnDestroy() {
    if (registered_)
        if (auto* driver = ChartDriver::Ins()) driver->SetUpdateMissDefence(nullptr);
    registered_ = false;
}

void UIOption::Refresh() {
    auto* s = StageServices::Ins();
    if (!s) return;
    const auto& settings = s->PlaySetting();
    const int32_t miss = settings.MissDefence();
    std::string missText = "0";
    if (miss > 0)
        if (auto v = s->CheerEffectValue(kMissDefence, miss)) missText = FormatCount(*v);
    SetText(Option01, missText);

    const int32_t luck = settings.LuckRise();
    const auto luckValue = luck > 0 ? s->CheerEffectValue(kLuckRise, luck) : std::nullopt;
    SetText(Option02, Format(*s, "+{0}%", luckValue.value_or(0)));

    const int32_t sss = settings.SSSReward();
    const auto sssValue = sss > 0 ? s->CheerEffectValue(kSSSReward, sss) : std::nullopt;
    SetText(Option03, Format(*s, "X{0}", sssValue.value_or(0)));
}

void UIOption::OnUpdateMissDefence(int left) {
    SetText(Option01, left <= 0 ? "0" : std::to_string(left));
}

}  // namespace stage
