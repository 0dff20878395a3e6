// The key plan: one pass over the active divisions for the presses and releases, then the per-pad
// fix-up that lifts a key in time for its next press.
#include "stage/input/key_plan.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "chart/new_kv_player.h"
#include "chart/note.h"

namespace stage {

using namespace ZEBMobileStepDLL;

std::vector<KeyPlan::Action> KeyPlan::Make(const NewKVPlayer& player, int padCount, const PadKeyBindings& keys,
                                           float offsetMs, float tapHoldMs, float tailHoldMs,
                                           std::vector<std::string>* warnings) {
    std::vector<Action> out;
    const Step_t* chart = player.step();
    if (!chart) return out;
    auto warn = [&](const std::string& what) {
        if (warnings && std::find(warnings->begin(), warnings->end(), what) == warnings->end()) warnings->push_back(what);
    };
    // Where a press goes from its line's time: back to the music (the gap the lines were shifted by),
    // then the player's own lateness.
    const double shift = static_cast<double>(offsetMs) - static_cast<double>(player.msCustomGap());
    struct Open {
        size_t press;  // index of the head's press in `out`
    };
    std::vector<std::optional<Open>> holds(static_cast<size_t>(std::max(padCount, 0)));
    const int blocks = static_cast<int>(chart->pBlock.size());
    for (int b = 0; b < blocks; ++b) {
        const Div* div = player.GetDiv(b);
        const int lines = div ? std::clamp(div->nLine, 0, static_cast<int>(div->pLine.size())) : 0;
        for (int l = 0; l < lines; ++l) {
            const Line* ln = div->pLine[static_cast<size_t>(l)].get();
            if (!ln) continue;
            // The same single-precision sum the judgement takes the line's time from.
            const float t = div->msStart + div->msPerLine() * static_cast<float>(l);
            for (int lane = chart->nNoteOffset; lane < chart->nNoteOffset + chart->nNote; ++lane) {
                const Note* c = ln->slot(lane);
                if (!c || !(c->Attr() & Attributes::bNeedCheck) || c->Type() != Attributes::Normal) continue;
                // A single chart in landscape is played on the left panel; its pads are the lanes.
                const int pad = lane >= 0 && lane < padCount ? lane : -1;
                if (pad < 0) {
                    warn("lane " + std::to_string(lane) + " has no pad in the layout");
                    continue;
                }
                const int key = keys.FirstKey(pad);
                if (!key) {
                    warn("pad " + std::to_string(pad) + " has no key");
                    continue;
                }
                const double note = static_cast<double>(t);
                const bool tap = c->IsTap();
                if (tap || c->Long() == Attributes::LongStart) {
                    const double press = note + shift;
                    out.push_back({press, true, pad, key, note, tap});
                    if (tap) out.push_back({press + std::max(1.0, static_cast<double>(tapHoldMs)), false, pad, key, note, false});
                    else holds[static_cast<size_t>(pad)] = Open{out.size() - 1};
                } else if (c->Long() == Attributes::LongEnd && holds[static_cast<size_t>(pad)]) {
                    // The judgement wants the key down until the tail's line time.
                    const double until = std::max(note, note + shift) + tailHoldMs;
                    out.push_back({until, false, pad, key, out[holds[static_cast<size_t>(pad)]->press].noteMs, false});
                    holds[static_cast<size_t>(pad)].reset();
                }
            }
        }
    }
    // A pad's key must be up a little before it goes down again, or the pad never rises: a release
    // that runs into the pad's next press comes 2 ms before it (but stays 1 ms after its own press).
    std::vector<std::vector<size_t>> byPad(holds.size());
    for (size_t i = 0; i < out.size(); ++i) byPad[static_cast<size_t>(out[i].pad)].push_back(i);
    for (auto& list : byPad) {
        std::stable_sort(list.begin(), list.end(), [&](size_t a, size_t b) {
            const double ta = out[a].down ? out[a].chartMs : out[a].noteMs + shift;
            const double tb = out[b].down ? out[b].chartMs : out[b].noteMs + shift;
            return ta < tb || (ta == tb && out[a].down && !out[b].down);
        });
        // Now press, release, press, release ... per pad.
        for (size_t j = 0; j + 1 < list.size(); ++j) {
            Action& up = out[list[j]];
            if (up.down) continue;
            const Action& next = out[list[j + 1]];
            const double pressedAt = up.noteMs + shift;
            if (next.down && up.chartMs > next.chartMs - 2) up.chartMs = std::max(pressedAt + 1, next.chartMs - 2);
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const Action& a, const Action& b) {
        return a.chartMs < b.chartMs || (a.chartMs == b.chartMs && !a.down && b.down);
    });
    return out;
}

KeyPlan::Stats KeyPlan::Summarize(std::vector<double> values) {
    Stats s;
    s.n = static_cast<int>(values.size());
    if (values.empty()) return s;
    double sum = 0;
    for (double v : values) sum += v;
    s.mean = sum / static_cast<double>(values.size());
    std::sort(values.begin(), values.end());
    // Nearest rank.
    auto rank = [&](double q) {
        const auto r = static_cast<size_t>(std::ceil(q * static_cast<double>(values.size())));
        return values[std::min(values.size() - 1, r > 0 ? r - 1 : 0)];
    };
    s.p50 = rank(0.5);
    s.p99 = rank(0.99);
    s.max = values.back();
    return s;
}

}  // namespace stage
