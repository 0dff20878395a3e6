// The key player of virtual time: no thread and no wall clock, the plan is walked by the fixed steps.
#include "stage/input/scripted_key_player.h"

#include <algorithm>
#include <cmath>

#include "chart/debug.h"
#include "chart/new_kv_player.h"
#include "stage/chart_driver.h"
#include "stage/input/new_kv_key_input_script.h"
#include "stage/sound_mgr.h"

namespace stage {

using namespace ZEBMobileStepDLL;

void ScriptedKeyPlayer::DescribeFields(engine::FieldList<ScriptedKeyPlayer>& f) {
    f.Add("offsetMs", &ScriptedKeyPlayer::offsetMs);
    f.Add("tapHoldMs", &ScriptedKeyPlayer::tapHoldMs);
    f.Add("tailHoldMs", &ScriptedKeyPlayer::tailHoldMs);
}

double ScriptedKeyPlayer::MusicMs() const {
    if (musicMs) return musicMs();
    const SoundMgr* sound = SoundMgr::Ins();
    return sound ? static_cast<double>(sound->NMusicTime()) * 1000.0 : 0.0;
}

void ScriptedKeyPlayer::FixedUpdate() {
    ChartDriver* driver = ChartDriver::Ins();
    if (!sink || !driver || !driver->player().step() || (!musicMs && !SoundMgr::Ins())) return;
    const double nowMs = MusicMs();
    const bool moving = hasLast_ && nowMs > lastMusicMs_;
    hasLast_ = true;
    lastMusicMs_ = nowMs;

    if (!started_) {
        // Planned once the music runs: by then the chart's divisions are drawn and its gap is set.
        if (!moving) return;
        const NewKVKeyInputScript* pads = NewKVKeyInputScript::Ins();
        if (!pads) return;
        std::vector<std::string> warnings;
        plan_ = KeyPlan::Make(driver->player(), pads->PadCount(), pads->keyBindings, offsetMs, tapHoldMs, tailHoldMs,
                              &warnings);
        for (const auto& w : warnings) Utility::Debug::LogError("ScriptedKeyPlayer: " + w);
        expected_.assign(static_cast<size_t>(pads->PadCount()), {});
        for (const KeyPlan::Action& a : plan_)
            if (a.down) {
                expected_[static_cast<size_t>(a.pad)].push_back(&a);
                ++plannedPresses_;
            }
        started_ = true;
    }

    NotePresses(static_cast<double>(driver->player().msCurTime()));
    // A stopped music (pause) sends nothing: the next step's music time is not known.
    if (!moving) return;

    // The music moves with the fixed steps: a chart time maps to this step's game time plus how far
    // the music still has to go. What the next step reaches goes out now. A change that lands on the
    // next step exactly must not slip a step through rounding: the music times are compared to within
    // a microsecond, and the stamp is kept a hair before the next step.
    constexpr double kSameMs = 1e-3;
    const double stepS = clocks().fixed_delta;
    const double nowS = clocks().fixed_time;
    const double nextMs = nowMs + stepS * 1000.0;
    const double latestStamp = nowS + stepS - 1e-9;
    while (next_ < plan_.size() && plan_[next_].chartMs - kSameMs <= nextMs) {
        const KeyPlan::Action& a = plan_[next_++];
        Send(a, std::min(nowS + (a.chartMs - nowMs) / 1000.0, latestStamp));
    }
}

void ScriptedKeyPlayer::Send(const KeyPlan::Action& a, double stamp) {
    engine::InputEvent e;
    e.type = a.down ? engine::InputEventType::kKeyDown : engine::InputEventType::kKeyUp;
    e.time = stamp;
    e.key = a.key;
    if (a.down) heldKeys_.push_back(a.key);
    else if (auto it = std::find(heldKeys_.begin(), heldKeys_.end(), a.key); it != heldKeys_.end()) heldKeys_.erase(it);
    sink(e);
}

void ScriptedKeyPlayer::NotePresses(double judgedMs) {
    // The judgement of this step compares the driver's chart time with the note's line time.
    const NewKVKeyInputScript* pads = NewKVKeyInputScript::Ins();
    if (!pads) return;
    for (size_t pad = 0; pad < expected_.size(); ++pad) {
        if (pads->PadState(static_cast<int32_t>(pad)) != INPUT_STATE_PRESS || expected_[pad].empty()) continue;
        const KeyPlan::Action* a = expected_[pad].front();
        expected_[pad].pop_front();
        const double dev = judgedMs - a->chartMs;
        signedDeviations_.push_back(dev);
        if (a->tap) tapDeviations_.push_back(std::fabs(dev));
    }
}

void ScriptedKeyPlayer::OnDestroy() {
    // Nothing stays pressed after the player leaves (the next scene reads the same keyboard).
    if (sink) {
        for (int key : heldKeys_) {
            engine::InputEvent e;
            e.type = engine::InputEventType::kKeyUp;
            e.time = clocks().Now();
            e.key = key;
            sink(e);
        }
    }
    heldKeys_.clear();
}

}  // namespace stage
