/*
 * Plays a chart without screen or sound: it turns pad events into one pair of lane bitmaps per
 * fixed step, feeds those to the player's judgement and sums up the outcome as JSON. StartStage
 * has to come first, because it settles which divisions are active, and both AutoPlayEvents and
 * PlayEndMs read those divisions. RunHeadlessPlay then works out the bitmaps for the whole run
 * before the first step, so judging never influences the input. While it steps, judgements reach
 * the life gauge through a callback, and tap errors collect in the player until the run ends.
 */
#include "tools/rhythm_chart/headless_play.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "chart/life_gauge.h"
#include "tools/rhythm_chart/chart_json.h"

namespace rhythm::tools {
namespace {

using namespace ZEBMobileStepDLL;

constexpr int kPads = 10;
// Beyond this a float chart time no longer advances by whole milliseconds.
constexpr double kLongestPlayMs = 4.0 * 3600 * 1000;

float LineTime(const Div& div, int line) { return div.msStart + div.msPerLine() * static_cast<float>(line); }

// Pads as the touch input steps them: a press lasts one step, then holds until released. A release
// that arrives in the step of its own press waits for the next step, so a press is never lost.
class Pads {
public:
    // Call once per step, before that step's Apply calls. The deferred release is handled after
    // the press-to-hold change so that it wins: a pad tapped within one step shows as pressed
    // there and as released in the next, never as held.
    void BeginStep() {
        for (int p = 0; p < kPads; ++p) {
            if (mState[p] == INPUT_STATE_PRESS) mState[p] = INPUT_STATE_HOLD;
            if (mPendingUp[p]) {
                mState[p] = INPUT_STATE_RELEASE;
                mPendingUp[p] = false;
            }
            mPressedNow[p] = false;
        }
    }
    // `e.pad` must be 0 to 9, as it indexes the arrays directly. A down on a pad already down is
    // ignored. An up followed by a down in the same step ends as a fresh press, which lets a note
    // start at the moment the one before it is let go.
    void Apply(const PadEvent& e) {
        const int p = e.pad;
        const bool isDown = mState[p] == INPUT_STATE_PRESS || mState[p] == INPUT_STATE_HOLD;
        if (e.down) {
            if (!isDown) {
                mState[p] = INPUT_STATE_PRESS;
                mPressedNow[p] = true;
            }
        } else if (mPressedNow[p]) {
            mPendingUp[p] = true;
        } else if (isDown) {
            mState[p] = INPUT_STATE_RELEASE;
        }
    }
    // Lane bitmaps of this step.
    void Bits(bool doubleType, uint16_t& pressed, uint16_t& held) const {
        pressed = held = 0;
        for (int p = 0; p < kPads; ++p) {
            // On a single chart pads 2 and 7 share lane 2; if one is pressed while the other is
            // held, the lane's bit is set in both bitmaps.
            const int lane = doubleType ? p : p % 5;
            const auto bit = static_cast<uint16_t>(1u << lane);
            if (mState[p] == INPUT_STATE_PRESS) pressed |= bit;
            if (mState[p] == INPUT_STATE_HOLD) held |= bit;
        }
    }

private:
    std::array<INPUT_STATE, kPads> mState{};
    std::array<bool, kPads> mPendingUp{};
    std::array<bool, kPads> mPressedNow{};
};

}  // namespace

bool HeadlessPlayer::JudgeNote(int bank, int index, Note* cell, int grade) {
    // Only taps with a grade of 0 or more count. With the line at 1500 ms and the clock at 1512
    // the error is +12. The base class's verdict is passed on unchanged.
    if (cell && cell->IsTap() && grade >= 0) {
        if (const Div* div = GetDiv(ProcessingPos().block)) {
            mTapErrors.push_back(msCurTime() - LineTime(*div, ProcessingPos().line));
        }
    }
    return NewKVPlayer::JudgeNote(bank, index, cell, grade);
}

std::vector<PadEvent> AutoPlayEvents(const Step& player, float offsetMs) {
    struct Action {
        double press, release;
    };
    const Step_t* chart = player.step();
    if (!chart) return {};
    const int lanes = std::clamp(chart->nNote, 0, kPads);
    std::array<std::vector<Action>, kPads> actions;
    // Kept across blocks, so a long note may start in one division and end in a later one.
    std::array<std::optional<double>, kPads> openLong;  // head time of a long note still running
    std::array<double, kPads> lastLong{};
    auto closeLong = [&](int lane, double tail) {
        // An early offset moves the press but not the release, or the hold would end before its
        // tail. For a note from 1000 to 2000 ms, an offset of -70 gives 930 to 2000, and +30 gives
        // 1030 to 2030.
        const double release = tail + std::max(0.0f, offsetMs);
        actions[lane].push_back({*openLong[lane] + offsetMs, release});
        openLong[lane].reset();
    };

    for (int b = 0; b < static_cast<int>(chart->pBlock.size()); ++b) {
        const Div* div = player.GetDiv(b);
        if (!div) continue;
        // The smaller of the declared and the stored line count, so the index stays inside pLine.
        const int count = std::min<int>(div->nLine, static_cast<int>(div->pLine.size()));
        for (int l = 0; l < count; ++l) {
            const Line* line = div->pLine[l].get();
            if (!line || div->IsLineEmpty(l)) continue;
            const double t = LineTime(*div, l);
            for (int lane = 0; lane < lanes; ++lane) {
                const Note* cell = line->slot(lane);
                if (!cell || !(cell->Attr() & Attributes::bNeedCheck) || cell->Type() != Attributes::Normal) continue;
                if (cell->IsTap()) {
                    // A tap ends a long note that has no end cell, at the last long cell seen
                    // rather than at the tap.
                    if (openLong[lane]) closeLong(lane, lastLong[lane]);
                    // Press and release share one time; Pads puts the release off to the next
                    // step, which makes the press one step long.
                    actions[lane].push_back({t + offsetMs, t + offsetMs});
                    continue;
                }
                if (cell->Long() == Attributes::LongStart && openLong[lane]) closeLong(lane, lastLong[lane]);
                // A body or end cell without a head opens the note at its own time.
                if (!openLong[lane]) openLong[lane] = t;
                lastLong[lane] = t;
                if (cell->Long() == Attributes::LongEnd) closeLong(lane, t);
            }
        }
    }
    for (int lane = 0; lane < lanes; ++lane) {
        if (openLong[lane]) closeLong(lane, lastLong[lane]);
    }

    std::vector<PadEvent> events;
    for (int lane = 0; lane < lanes; ++lane) {
        auto& list = actions[lane];
        std::stable_sort(list.begin(), list.end(), [](const Action& a, const Action& b) { return a.press < b.press; });
        for (size_t i = 0; i < list.size(); ++i) {
            double release = list[i].release;
            // With a release due at 2030 and the next press at 2000, the release moves to 2000. It
            // is pushed before that press, and the stable sort in PadBitsPerStep keeps this order
            // for equal times.
            if (i + 1 < list.size() && release > list[i + 1].press) release = list[i + 1].press;
            events.push_back({list[i].press, true, lane});
            events.push_back({release, false, lane});
        }
    }
    return events;
}

// Takes the maximum because the last block need not end last. A chart without divisions gives 1000
// ms.
std::optional<double> PlayEndMs(const Step& player) {
    double end = 0;
    if (const Step_t* chart = player.step()) {
        for (int b = 0; b < static_cast<int>(chart->pBlock.size()); ++b) {
            const Div* div = player.GetDiv(b);
            if (!div) continue;
            const double blockEnd = Step::DivEndTime(div);
            if (!std::isfinite(blockEnd)) return std::nullopt;
            end = std::max(end, blockEnd);
        }
    }
    end += 1000;
    if (end > kLongestPlayMs) return std::nullopt;
    return end;
}

std::vector<PadBits> PadBitsPerStep(std::vector<PadEvent> events, double hz, double endMs, bool doubleType) {
    std::stable_sort(events.begin(), events.end(), [](const PadEvent& a, const PadEvent& b) { return a.ms < b.ms; });
    std::vector<PadBits> bits;
    bits.reserve(static_cast<size_t>(endMs * hz / 1000.0) + 1);
    Pads pads;
    size_t next = 0;
    for (int64_t k = 0;; ++k) {
        // Computed from k instead of added up, so rounding does not build up; `hz` must be above
        // zero. Step 0 and a step exactly at `endMs` both count: 1000 Hz and 2000 ms give 2001
        // entries.
        const double now = static_cast<double>(k) * 1000.0 / hz;
        if (now > endMs) break;
        pads.BeginStep();
        // An event takes effect in the first step at or after its time: at 1000 Hz, 10.4 ms lands
        // in step 11. Negative times land in step 0, and events after the last step are dropped.
        for (; next < events.size() && events[next].ms <= now; ++next) pads.Apply(events[next]);
        PadBits step;
        pads.Bits(doubleType, step.pressed, step.held);
        bits.push_back(step);
    }
    return bits;
}

void StartStage(HeadlessPlayer& player, const PlayOptions& options) {
    player.InitData();
    player.ClearForNewStage();
    player.Mode().Level = options.level;
    player.Mode().PerfectFrame = 1;
    player.Mode().Interval = 2.5f;
    player.SetJudgeTiming();
    player.SetDefaultHighSpeed(1);
    player.set_AddMiss(options.missDefence);
    // A reused player would otherwise carry the last play's errors into the new timing summary.
    player.ClearTapErrors();
}

PlayResult RunHeadlessPlay(HeadlessPlayer& player, std::vector<PadEvent> events, const PlayOptions& options,
                           double endMs) {
    PlayResult result;
    LifeGauge life;
    // Every judgement as it happens, also when one step judges several.
    player.onJudgment = [&life](int code) { life.Apply(code); };

    const bool doubleType = options.doubleType || (player.step() && player.step()->IsDouble());
    const std::vector<PadBits> bits = PadBitsPerStep(std::move(events), options.hz, endMs, doubleType);
    for (size_t k = 0; k < bits.size(); ++k) {
        const double now = static_cast<double>(k) * 1000.0 / options.hz;
        player.SetCurrentTime(static_cast<float>(now));
        player.DrawStep();
        player.UpdateBeat();
        if (player.Judgment() >= 0 && player.Judgment() <= 5) player.set_Judgment(-1);
        // The second bitmap holds every lane that is down, new presses included: pressed 0x04 and
        // held 0x01 are passed as 0x04 and 0x05.
        player.Judge(bits[k].pressed, static_cast<uint16_t>(bits[k].pressed | bits[k].held));
        player.set_IsJudgmentUpdate(false);
        ++result.steps;
        if (life.IsBreak()) {
            result.broken = true;
            result.brokenAtMs = static_cast<float>(now);
            break;
        }
    }
    // The callback refers to the local `life`, so it must not outlive this function.
    player.onJudgment = nullptr;

    for (int c = 0; c < 6; ++c) result.counts[c] = player.State(3, c);
    result.maxCombo = player.State(3, NewKVPlayer::kBestCombo);
    result.combo = player.State(3, NewKVPlayer::kCombo);
    result.score = player.State(3, NewKVPlayer::kScore);
    result.scoreWithBonus = player.GetScoreWithBonus(result.score);
    result.gradeIndex = player.GetGrade();
    result.scoreJudge = player.ScoreJudge();
    result.judgedUnits = player.State(3, NewKVPlayer::kJudgedUnits);
    result.life = life.Life();
    result.missDefenceLeft = player.AddMiss();

    std::vector<float> errors = player.TapErrors();
    result.timing.n = static_cast<int>(errors.size());
    // Without tap errors the means and the percentile stay 0, and `n` tells this apart from
    // perfect timing.
    if (!errors.empty()) {
        double sum = 0, sumAbs = 0;
        std::vector<double> magnitudes;
        magnitudes.reserve(errors.size());
        for (float e : errors) {
            sum += e;
            sumAbs += std::fabs(e);
            magnitudes.push_back(std::fabs(e));
        }
        std::sort(magnitudes.begin(), magnitudes.end());
        // Nearest rank.
        const auto rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(magnitudes.size())));
        result.timing.meanMs = sum / static_cast<double>(errors.size());
        result.timing.meanAbsMs = sumAbs / static_cast<double>(errors.size());
        // For 50 errors the rank is ceil(49.5) = 50, so index 49, the largest; a single error
        // gives index 0.
        result.timing.p99AbsMs = magnitudes[rank > 0 ? rank - 1 : 0];
    }
    return result;
}

std::string PlayResultJson(const PlayResult& r) {
    auto number = [](double v) { return FormatFloat(static_cast<float>(v)); };
    std::string out = "{\"counts\":[";
    for (int c = 0; c < 6; ++c) {
        if (c) out += ',';
        out += std::to_string(r.counts[c]);
    }
    out += "],\"maxCombo\":" + std::to_string(r.maxCombo);
    out += ",\"combo\":" + std::to_string(r.combo);
    out += ",\"score\":" + std::to_string(r.score);
    out += ",\"scoreWithBonus\":" + std::to_string(r.scoreWithBonus);
    out += ",\"gradeIndex\":" + std::to_string(r.gradeIndex);
    out += ",\"scoreJudge\":" + FormatFloat(r.scoreJudge);
    out += ",\"life\":" + std::to_string(r.life);
    out += std::string(",\"broken\":") + (r.broken ? "true" : "false");
    out += ",\"brokenAtMs\":" + (r.brokenAtMs ? FormatFloat(*r.brokenAtMs) : std::string("null"));
    out += ",\"judgedUnits\":" + std::to_string(r.judgedUnits);
    out += ",\"missDefenceLeft\":" + std::to_string(r.missDefenceLeft);
    out += ",\"timing\":{\"n\":" + std::to_string(r.timing.n);
    // With no taps the fields are still present, but null, so readers find the same keys in each
    // result.
    if (r.timing.n) {
        out += ",\"meanMs\":" + number(r.timing.meanMs) + ",\"meanAbsMs\":" + number(r.timing.meanAbsMs) +
               ",\"p99AbsMs\":" + number(r.timing.p99AbsMs);
    } else {
        out += ",\"meanMs\":null,\"meanAbsMs\":null,\"p99AbsMs\":null";
    }
    out += "}}";
    return out;
}

}  // namespace rhythm::tools
