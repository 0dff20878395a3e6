// Plays a loaded chart headless, step by step, as the stage driver would: pads from timed events,
// the time update, the judgement, and the life gauge fed by every judgement.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/new_kv_player.h"

namespace rhythm::tools {

// One pad going down or up. Pads 0-9; on a single chart played as such, pads i and i + 5 drive lane i.
struct PadEvent {
    double ms = 0;
    bool down = false;
    int pad = 0;
};

struct PlayOptions {
    double hz = 1000;        // fixed steps per second
    bool doubleType = false; // play as the double chart type: pad j is lane j
    int level = 1;
    int missDefence = 0;
};

struct TimingSummary {
    int n = 0;
    double meanMs = 0, meanAbsMs = 0, p99AbsMs = 0;
};

struct PlayResult {
    int32_t counts[6] = {};
    int32_t maxCombo = 0, combo = 0, score = 0, scoreWithBonus = 0, gradeIndex = 0, judgedUnits = 0;
    float scoreJudge = 1;
    int life = 0;
    bool broken = false;
    std::optional<float> brokenAtMs;
    int32_t missDefenceLeft = 0;
    TimingSummary timing;
    int64_t steps = 0;
};

// The chart player of a headless play: a scoring player that also keeps the signed timing error
// (positive late) of every tap it is told was hit.
class HeadlessPlayer : public ZEBMobileStepDLL::NewKVPlayer {
public:
    const std::vector<float>& TapErrors() const { return mTapErrors; }
    void ClearTapErrors() { mTapErrors.clear(); }

protected:
    bool JudgeNote(int bank, int index, ZEBMobileStepDLL::Note* cell, int grade) override;

private:
    std::vector<float> mTapErrors;
};

// A perfect player's pad events for the chart's active divisions: each tap pressed at its line's time
// plus `offsetMs` for one step, each long note held from its head (plus the offset) until its tail
// (plus the offset when late). A new press in a lane that is still held releases it first.
std::vector<PadEvent> AutoPlayEvents(const ZEBMobileStepDLL::Step& player, float offsetMs);

// End of the run: the end of the latest division plus one second; nothing when the chart is too long
// (or its timing not finite) to step through.
std::optional<double> PlayEndMs(const ZEBMobileStepDLL::Step& player);

// The lane bitmaps of each fixed step k (time k × 1000 / hz ms, up to `endMs`): pads pressed in the
// step, and pads held from an earlier step.
struct PadBits {
    uint16_t pressed = 0, held = 0;
};
std::vector<PadBits> PadBitsPerStep(std::vector<PadEvent> events, double hz, double endMs, bool doubleType);

// Sets the player up as a stage start does: InitData (which draws the random divisions),
// ClearForNewStage, level, windows of 1 and 2.5 frames, speed 1 and the miss-defence charges.
void StartStage(HeadlessPlayer& player, const PlayOptions& options);

// Steps time from 0 to `endMs` on a player that StartStage set up (compute the auto player's events
// after it, since it chooses the divisions). `events` need not be sorted. The run stops early, broken,
// when the life reaches 0.
PlayResult RunHeadlessPlay(HeadlessPlayer& player, std::vector<PadEvent> events, const PlayOptions& options,
                           double endMs);

std::string PlayResultJson(const PlayResult& result);

}  // namespace rhythm::tools
