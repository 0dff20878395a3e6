// The automatic player: walks the chart's lines a little ahead of the music and sends each press one
// step before the step that should see it.
#include "stage/input/auto_player.h"

#include <algorithm>
#include <cmath>

#include "chart/debug.h"
#include "chart/note.h"
#include "engine/scene/game_object.h"
#include "stage/chart_driver.h"
#include "stage/input/new_kv_key_input_script.h"
#include "stage/input/new_touch_button.h"
#include "stage/input/touch_input_mgr.h"

namespace stage {

using namespace ZEBMobileStepDLL;

void AutoPlayer::DescribeFields(engine::FieldList<AutoPlayer>& f) {
    f.Add("offsetMs", &AutoPlayer::offsetMs);
    f.Add("useKeys", &AutoPlayer::useKeys);
    f.Add("tapHoldMs", &AutoPlayer::tapHoldMs);
    f.Add("tailHoldMs", &AutoPlayer::tailHoldMs);
}

void AutoPlayer::Warn(const std::string& what) {
    if (warned_.insert(what).second) Utility::Debug::LogError("AutoPlayer: " + what);
}

void AutoPlayer::FixedUpdate() {
    ChartDriver* driver = ChartDriver::Ins();
    if (!driver || !sink) return;
    const NewKVPlayer& player = driver->player();
    if (!player.step()) return;
    if (player.step() != chart_) {
        Rewind(clocks().fixed_time);
        chart_ = player.step();
    }
    const double stepMs = clocks().fixed_delta * 1000.0;
    const auto now = CurrentMs(stepMs, clocks().fixed_time);
    if (!now) return;

    // Lines are read well before their presses go out, so a release can still be moved earlier.
    Scan(*now + kSendAheadMs + std::max(100.0, static_cast<double>(tapHoldMs) + 4 * stepMs), stepMs);

    // The host hands queued events to its samplers only at its next event poll (once a frame), so
    // everything due within kSendAheadMs goes out now, each stamped inside the step that should see it:
    // the first whose chart time reaches the action's. Releases go first at equal times.
    const double due = *now + kSendAheadMs;
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Action& a, const Action& b) { return a.ms < b.ms || (a.ms == b.ms && !a.down && b.down); });
    size_t sent = 0;
    while (sent < pending_.size() && pending_[sent].ms <= due) {
        const Action& a = pending_[sent++];
        const double steps = std::max(1.0, std::ceil((a.ms - *now) / stepMs - 1e-6));
        Send(a, clocks().fixed_time + (steps - 0.5) * stepMs / 1000.0);
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(sent));
}

std::optional<double> AutoPlayer::CurrentMs(double stepMs, double stepSeconds) {
    double ms = 0;
    if (timeMs) {
        ms = timeMs();
        const bool moving = !lastMs_ || ms > *lastMs_;
        const bool back = lastMs_ && ms < *lastMs_ - 0.5;
        lastMs_ = ms;
        if (back) Rewind(stepSeconds);
        if (!moving) return std::nullopt;
        return ms;
    }
    // The driver sets its time after this runs, so its time is the last step's; while it stands still
    // (paused, not yet playing) nothing is pressed, since no judgement would see it.
    const double last = ChartDriver::Ins()->player().msCurTime();
    const std::optional<double> before = lastDriverMs_;
    lastDriverMs_ = last;
    if (!before) return std::nullopt;
    const double moved = last - *before;
    if (moved < -0.5) Rewind(stepSeconds);
    if (moved <= 0) return std::nullopt;
    return last + (moved <= 2 * stepMs ? moved : stepMs);
}

void AutoPlayer::Rewind(double stepSeconds) {
    // The chart started again (a restart) or another was loaded: lift every finger, then start over.
    const double stamp = stepSeconds + 1e-6;
    for (const Action& a : pending_)
        if (!a.down && a.sentDown) Send(a, stamp);
    for (const Hold& h : holds_) Send(Action{0, false, h.pad, h.id, h.key, h.position, true, 0}, stamp);
    pending_.clear();
    holds_.clear();
    block_ = line_ = 0;
    lastDriverMs_.reset();
}

void AutoPlayer::Scan(double untilMs, double stepMs) {
    const NewKVPlayer& player = ChartDriver::Ins()->player();
    const Step_t* chart = player.step();
    const int blocks = static_cast<int>(chart->pBlock.size());
    while (block_ < blocks) {
        const Div* div = player.GetDiv(block_);
        const int lines = div ? std::clamp(div->nLine, 0, static_cast<int>(div->pLine.size())) : 0;
        if (line_ >= lines) {
            ++block_;
            line_ = 0;
            continue;
        }
        // The same single-precision sum the judgement takes the line's time from.
        const float t = div->msStart + div->msPerLine() * static_cast<float>(line_);
        if (t + offsetMs > untilMs) break;
        if (const Line* ln = div->pLine[static_cast<size_t>(line_)].get()) {
            for (int lane = chart->nNoteOffset; lane < chart->nNoteOffset + chart->nNote; ++lane) {
                const Note* c = ln->slot(lane);
                if (!c || !(c->Attr() & Attributes::bNeedCheck) || c->Type() != Attributes::Normal) continue;
                const double press = static_cast<double>(t) + offsetMs;
                if (c->IsTap()) Press(lane, press, false, stepMs);
                else if (c->Long() == Attributes::LongStart) Press(lane, press, true, stepMs);
                else if (c->Long() == Attributes::LongEnd) EndHold(lane, t);
            }
        }
        ++line_;
    }
}

int AutoPlayer::PadForLane(int lane) const {
    // A single chart in landscape is played on the left panel; its pads are the lanes.
    const NewKVKeyInputScript* pads = NewKVKeyInputScript::Ins();
    return pads && lane >= 0 && lane < pads->PadCount() ? lane : -1;
}

std::optional<engine::Vec2> AutoPlayer::PadScreenPoint(int pad) const {
    const TouchInputMgr* mgr = TouchInputMgr::Ins();
    if (!mgr || !mgr->currentCamera) return std::nullopt;
    const NewTouchButton* best = nullptr;
    for (const auto* list : {&mgr->list1, &mgr->list2})
        for (const auto& s : *list) {
            const auto& pads = s.Btn->KeyNumList;
            if (!s.Btn->Col || std::find(pads.begin(), pads.end(), pad) == pads.end()) continue;
            if (!best || (pads.size() == 1 && best->KeyNumList.size() != 1)) best = s.Btn;
        }
    if (!best) return std::nullopt;
    const engine::Vec3 world = best->Col->transform().TransformPoint(best->Col->center);
    const engine::Vec3 screen = mgr->currentCamera->WorldToScreen(world);
    return engine::Vec2{screen.x, screen.y};
}

void AutoPlayer::Press(int lane, double ms, bool isHold, double stepMs) {
    const int pad = PadForLane(lane);
    if (pad < 0) return Warn("lane " + std::to_string(lane) + " has no pad in the layout");
    Action down{ms, true, pad, nextId_, 0, {}, false, ms};
    if (useKeys) {
        down.key = NewKVKeyInputScript::Ins()->keyBindings.FirstKey(pad);
        if (!down.key) return Warn("pad " + std::to_string(pad) + " has no key");
    } else {
        const auto point = PadScreenPoint(pad);
        if (!point) return Warn("pad " + std::to_string(pad) + " has no button under the pad camera");
        down.position = *point;
    }
    ++nextId_;
    // The pad's previous touch must be up a step before this one goes down, or the pad never rises.
    for (Action& a : pending_)
        if (!a.down && a.pad == pad && a.ms > ms - 2 * stepMs) a.ms = std::max(a.downMs + stepMs, ms - 2 * stepMs);
    pending_.push_back(down);
    if (isHold) {
        holds_.push_back({lane, pad, down.id, down.key, down.position});
    } else {
        Action up = down;
        up.down = false;
        up.ms = ms + std::max(static_cast<double>(tapHoldMs), stepMs);
        pending_.push_back(up);
    }
}

void AutoPlayer::EndHold(int lane, float tailMs) {
    auto it = std::find_if(holds_.begin(), holds_.end(), [lane](const Hold& h) { return h.lane == lane; });
    if (it == holds_.end()) return;
    // Held at least until the tail's own time, so an early offset still reaches the tail.
    const double until = std::max(static_cast<double>(tailMs), static_cast<double>(tailMs) + offsetMs) + tailHoldMs;
    pending_.push_back({until, false, it->pad, it->id, it->key, it->position, false, until});
    holds_.erase(it);
}

void AutoPlayer::Send(const Action& a, double stampSeconds) {
    engine::InputEvent e;
    e.time = stampSeconds;
    if (useKeys) {
        e.type = a.down ? engine::InputEventType::kKeyDown : engine::InputEventType::kKeyUp;
        e.key = a.key;
    } else {
        e.type = a.down ? engine::InputEventType::kTouchDown : engine::InputEventType::kTouchUp;
        e.touch_id = a.id;
        e.position = a.position;
    }
    if (a.down) {
        ++presses_;
        for (Action& p : pending_)
            if (p.id == a.id) p.sentDown = true;
    }
    sink(e);
}

}  // namespace stage
