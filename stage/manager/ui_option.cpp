// The option display's labels.
#include "stage/manager/ui_option.h"

#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "engine/text/number_format.h"
#include "engine/text/text_format.h"
#include "stage/chart_driver.h"
#include "stage/stage_services.h"

namespace stage {
namespace {

// Cheer table categories.
constexpr int32_t kMissDefence = 0, kLuckRise = 1, kSSSReward = 2;

// The string-table text of `key` with {0} replaced by `value`.
std::string Format(const StageServices& s, const std::string& key, int32_t value) {
    return engine::FormatText(s.GetString(key), value);
}

}  // namespace

// The pattern's final 0 keeps a zero visible: 0 gives "0", 1234567 gives "1,234,567".
std::string UIOption::FormatCount(int64_t value) { return engine::FormatNumber(value, "###,##0"); }

void UIOption::SetText(engine::GameObject* o, const std::string& text) {
    if (auto* label = o ? o->GetComponent<engine::Label>() : nullptr) label->set_text(text);
}

void UIOption::Start() {
    if (auto* driver = ChartDriver::Ins()) {
        // The callback holds a raw this, so OnDestroy has to clear it before the component is
        // gone.
        driver->SetUpdateMissDefence([this](int left) { OnUpdateMissDefence(left); });
        registered_ = true;
    }
    Refresh();
}

void UIOption::OnDestroy() {
    // Clears the callback only if Start set one, since the driver may have been absent then; it is
    // fetched again because it can be gone by now.
    if (registered_)
        if (auto* driver = ChartDriver::Ins()) driver->SetUpdateMissDefence(nullptr);
    registered_ = false;
}

void UIOption::Refresh() {
    auto* s = StageServices::Ins();
    if (!s) return;
    const auto& settings = s->PlaySetting();
    const int32_t miss = settings.MissDefence();
    // "0" stays when no item is taken and when the cheer table has no value for it.
    std::string missText = "0";
    if (miss > 0)
        if (auto v = s->CheerEffectValue(kMissDefence, miss)) missText = FormatCount(*v);
    SetText(Option01, missText);

    const int32_t luck = settings.LuckRise();
    // A setting of 0 or less skips the lookup; that and a missing table value both end as 0 in the
    // text.
    const auto luckValue = luck > 0 ? s->CheerEffectValue(kLuckRise, luck) : std::nullopt;
    SetText(Option02, Format(*s, "+{0}%", luckValue.value_or(0)));

    const int32_t sss = settings.SSSReward();
    const auto sssValue = sss > 0 ? s->CheerEffectValue(kSSSReward, sss) : std::nullopt;
    SetText(Option03, Format(*s, "X{0}", sssValue.value_or(0)));
}

void UIOption::OnUpdateMissDefence(int left) {
    // Clamps at zero, so a left of -1 shows "0" and 3 shows "3".
    SetText(Option01, left <= 0 ? "0" : std::to_string(left));
}

}  // namespace stage
