// The result panel's count-up on its labels.
#include "app/result/ui_result_info.h"

#include "app/result/result_texts.h"
#include "content/db_mgr.h"
#include "engine/core/log.h"
#include "engine/input/input_state.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "online/game/game_mgr.h"
#include "stage/sound_mgr.h"
#include "stage/stage_services.h"

namespace app {
namespace {

// Runs the result panel's count-up. Awake builds countUp_ from the timings, Bind looks up the
// labels once, and SetAction hands the counters their targets. Update then advances the count by
// the frame's delta and copies the texts to the labels until the count ends or a tap skips it.
// Both endings go through Finish, which stops the sound, fills the option labels and calls onNext.
engine::Label* LabelOf(engine::GameObject* object) { return object ? object->GetComponent<engine::Label>() : nullptr; }

std::string Text(const std::string& key) { return content::DBMgr::Ins().GetString(key); }

// A touch that began this frame, or Enter on a desktop.
bool TappedOrConfirmed(const engine::InputState& in) {
    for (const auto& touch : in.touches)
        if (touch.phase == engine::TouchPhase::kBegan) return true;
    return in.KeyPressed(engine::kKeyReturn) || in.KeyPressed(engine::kKeyKeypadEnter);
}

}  // namespace

void UIResultInfo::Awake() {
    ResultCountUp::Timings t = ResultCountUp::DefaultTimings();
    if (timings.is_array()) {
        // The shorter list sets the bound: extra entries are ignored, and a malformed one keeps
        // its default while the rest still apply.
        for (std::size_t i = 0; i < t.size() && i < timings.size(); ++i) {
            const auto& pair = timings[i];
            if (pair.is_array() && pair.size() == 2 && pair[0].is_number() && pair[1].is_number())
                t[i] = {pair[0].get<float>(), pair[1].get<float>()};
            else
                engine::LogError("UIResultInfo: timings[" + std::to_string(i) + "] is not [delay, duration]");
        }
    }
    // This replaces the whole count-up, targets included, so it has to come before SetAction.
    countUp_ = ResultCountUp(t);
}

void UIResultInfo::Bind() {
    // The count-up may be started by the scene before this component's own Start.
    if (bound_) return;
    // Bind does its work once. A second pass from a later Start would put the starting option
    // texts back over those written by Finish.
    bound_ = true;
    if (labels.size() != ResultCountUp::kCount)
        engine::LogError("UIResultInfo: " + std::to_string(labels.size()) + " labels where 13 count");
    // A missing or unfound path leaves its entry null and ShowAll passes over it. With 10 paths,
    // counters 10 to 12 have no label but still count.
    for (std::size_t i = 0; i < labels_.size() && i < labels.size(); ++i) {
        labels_[i] = LabelOf(gameObject().Find(labels[i]));
        if (!labels_[i]) engine::LogError("UIResultInfo: no label at \"" + labels[i] + "\"");
    }
    ShowAll();
    const auto start = ResultTexts::StartOptions(&Text);
    SetOptions(start.missDefence, start.luckRise, start.sssReward);
}

void UIResultInfo::Start() { Bind(); }

void UIResultInfo::SetAction() {
    auto* game = online::GameMgr::Ins();
    const Data::SendResult sent = game ? game->SendResultData : Data::SendResult{};
    const Data::ReceiveResult answer = game ? game->ReceiveResultData : Data::ReceiveResult{};
    Bind();
    countUp_.SetAction(ResultCountUp::TargetsOf(sent, answer));
    ShowAll();
    if (auto* sound = stage::SoundMgr::Ins(); sound && !countSound.empty()) {
        auto* services = stage::StageServices::Ins();
        if (auto clip = services ? services->LoadClip(soundBundle, countSound) : engine::SharedClip{}) {
            // The sound waits for the first counter's delay. The flag is set at once, so a skip
            // during that delay still calls StopEffectSound.
            sound->PlayEffectSound(clip, true, countUp_.timings()[0].delay);
            soundPlaying_ = true;
        }
    }
}

bool UIResultInfo::Skip() {
    // A count-up that isn't running returns here, which keeps a late Skip from running Finish and
    // onNext again.
    if (!countUp_.Skip()) return false;
    ShowAll();
    Finish();
    return true;
}

void UIResultInfo::Update() {
    if (!countUp_.IsRunning()) return;
    // A tap on the screen while counting shows the totals at once.
    if (TappedOrConfirmed(input())) {
        Skip();
        return;
    }
    const bool finished = countUp_.Tick(clocks().delta);
    // The last tick's texts are written before Finish, so onNext runs with the final values
    // already on the labels.
    ShowAll();
    if (finished) Finish();
}

void UIResultInfo::OnDisable() { StopSound(); }

void UIResultInfo::ShowAll() {
    for (int i = 0; i < ResultCountUp::kCount; ++i)
        if (auto* label = labels_[static_cast<std::size_t>(i)]) {
            const std::string text = countUp_.Text(i);
            if (label->text() != text) label->set_text(text);
        }
}

void UIResultInfo::Finish() {
    StopSound();
    auto* game = online::GameMgr::Ins();
    const int missDefence = game ? game->PlaySettingInfo.MissDefence() : 0;
    const int luckRise = game ? game->PlaySettingInfo.LuckRise() : 0;
    const int sssReward = game ? game->PlaySettingInfo.SSSReward() : 0;
    const auto options = ResultTexts::ItemOptions(missDefence, luckRise, sssReward, content::DBMgr::Ins().CheerTable, &Text);
    SetOptions(options.missDefence, options.luckRise, options.sssReward);
    if (onNext) {
        // The call goes through a copy, so the callback may replace or clear onNext without
        // destroying the function that is running.
        auto next = onNext;
        next();
    }
}

void UIResultInfo::SetOptions(const std::string& a, const std::string& b, const std::string& c) {
    if (auto* l = LabelOf(option01)) l->set_text(a);
    if (auto* l = LabelOf(option02)) l->set_text(b);
    if (auto* l = LabelOf(option03)) l->set_text(c);
}

void UIResultInfo::StopSound() {
    // Without the flag, OnDisable after a finished count would also stop an effect sound that this
    // panel didn't start.
    if (!soundPlaying_) return;
    soundPlaying_ = false;
    if (auto* sound = stage::SoundMgr::Ins()) sound->StopEffectSound();
}

}  // namespace app
