// Screenshots of `rhythm --stage` without input: each arrow of the chart stands at the height its beats
// from the current music time give (604 − beats × 120 × HighSpeed in the stage, y up), and reverse
// scroll mirrors it about the middle of the screen.
#include <gtest/gtest.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/note.h"
#include "chart/step_loader.h"
#include "chart/step_t.h"

namespace {

namespace fs = std::filesystem;
namespace Attributes = ZEBMobileStepDLL::Attributes;
using ZEBMobileStepDLL::Div;
using ZEBMobileStepDLL::Step_t;
using ZEBMobileStepDLL::StepLoader;

constexpr int kScreenH = 720;
constexpr float kBaseScreenY = 116;  // the judgement line, 604 up in the stage
constexpr float kPixelsPerBeat = 120.0f * 300.0f / 150.0f;  // default speed 300 over the song's 150 BPM
constexpr float kLaneX0 = 471, kLaneDX = 84;
// The rows a lane is searched in: below the gauge at the top and above the time bar at the bottom.
constexpr int kTopRow = 60, kBottomRow = 690;
// The run walks the song screen before the stage (its loading screen holds 4 s, then the ring and the
// start popup): under virtual time the stage becomes current at the same game time on every run, 8.12 s,
// and the shots are taken at their old distances from it (the stage alone became current at 1.52 s).
constexpr double kSongScreen = 6.6;
constexpr double kShotA = kSongScreen + 3.0, kShotB = kSongScreen + 5.0, kShotC = kSongScreen + 9.5;

std::string Quote(const std::string& s) { return "'" + s + "'"; }

struct Image {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};
    int w() const { return surface->w; }
    int h() const { return surface->h; }
    // The pixel's r + g + b.
    int Sum(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        const uint8_t* p = row + x * 4;
        return p[0] + p[1] + p[2];
    }
    int Diff(const Image& other, int x, int y) const {
        const auto* a = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        const auto* b = static_cast<const uint8_t*>(other.surface->pixels) + y * other.surface->pitch + x * 4;
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }
};

Image LoadPng(const fs::path& path) {
    Image img;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return img;
    img.surface.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(raw);
    return img;
}

// One play without input, screenshots at kShotA/B/C; the images stay in `dir`.
void RunWithScreenshots(const fs::path& dir, bool reverse) {
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::string command = Quote(RHYTHM_BIN) + " --stage s002 --type single --level 3 --headless --virtual-time";
    command += " --data " + Quote((dir / "data").string()) + " --content " + Quote(RHYTHM_E2E_CONTENT);
    for (const auto& [t, name] : {std::pair{kShotA, "a.png"}, {kShotB, "b.png"}, {kShotC, "c.png"}})
        command += " --screenshot " + std::to_string(t) + ":" + Quote((dir / name).string());
    // The run stops before the stage hands over its result, so the exit code says nothing here.
    command += " --quit-after " + std::to_string(kShotC + 0.05);
    if (reverse) command += " --function 1";
    command += " > " + Quote((dir / "out").string()) + " 2> " + Quote((dir / "err").string());
    (void)std::system(command.c_str());
}

struct Tap {
    int lane;
    float ms;  // music time of its line
};

// Every arrow of a chart of plain divisions (a slot without a type is an empty cell), with the time of its line.
std::vector<Tap> TapsOf(const Step_t& step) {
    std::vector<Tap> taps;
    for (const auto& block : step.pBlock) {
        if (block.pDiv.empty() || !block.pDiv[0]) continue;
        const Div& div = *block.pDiv[0];
        for (int l = 0; l < div.nLine && l < static_cast<int>(div.pLine.size()); ++l)
            for (int lane = 0; lane < div.pLine[l]->size(); ++lane)
                if (const auto* note = div.pLine[l]->slot(lane); note && note->Type() != Attributes::TypeNone) taps.push_back({lane, div.msStart + static_cast<float>(l) * div.msPerLine()});
    }
    return taps;
}

float MsPerBeat(const Step_t& step) {
    const Div& div = *step.pBlock.at(0).pDiv.at(0);
    return div.msPerLine() / div.BeatPerLine;
}

// Screen y (y down) of a tap at music time `now` in normal scroll.
float ScreenY(const Tap& tap, float now, float msPerBeat) {
    return kBaseScreenY + (tap.ms - now) / msPerBeat * kPixelsPerBeat;
}

// The centres of what differs from `ref` in a lane's column: runs of rows (gaps of a few rows closed)
// at least 30 rows tall.
std::vector<float> BlobsInLane(const Image& img, const Image& ref, int lane) {
    const int x0 = static_cast<int>(kLaneX0 + kLaneDX * lane);
    std::vector<float> centres;
    int first = -1, last = -1;
    auto close = [&] {
        if (first >= 0 && last - first >= 30) centres.push_back(0.5f * static_cast<float>(first + last));
        first = last = -1;
    };
    for (int y = kTopRow; y < kBottomRow; ++y) {
        bool hit = false;
        for (int x = x0 - 38; x <= x0 + 38 && !hit; ++x) hit = img.Diff(ref, x, y) > 30;
        if (!hit) continue;
        if (first >= 0 && y - last > 4) close();
        if (first < 0) first = y;
        last = y;
    }
    close();
    return centres;
}

class ScreenshotHeights : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        StepLoader loader;
        ASSERT_TRUE(loader.LoadUserStep(RHYTHM_SOURCE_DIR "/assets/songs/s002/charts/s3.step", step_, 0))
            << loader.LastError().Describe();
        root_ = fs::temp_directory_path() / ("rhythm-e2e-shots-" + std::to_string(::getpid()));
        RunWithScreenshots(root_ / "normal", false);
        RunWithScreenshots(root_ / "reverse", true);
    }
    // RHYTHM_E2E_KEEP=1 keeps the screenshots for a look.
    static void TearDownTestSuite() {
        if (!std::getenv("RHYTHM_E2E_KEEP")) fs::remove_all(root_);
    }

    // The taps whose centre lies in the searched rows of a shot at music time `now`.
    static std::vector<Tap> Visible(float now, bool reverse, int lane, float margin) {
        std::vector<Tap> out;
        for (const Tap& t : TapsOf(*step_)) {
            float y = ScreenY(t, now, MsPerBeat(*step_));
            if (reverse) y = kScreenH - y;
            if (t.lane == lane && y > kTopRow - margin && y < kBottomRow + margin) out.push_back(t);
        }
        return out;
    }

    static inline std::unique_ptr<Step_t> step_;
    static inline fs::path root_;
};

// The offset between game time and music time (the stage music starts after the loading screen) that
// puts a tap seen at screen row `seenY` where its beats say.
float OffsetFor(const Tap& tap, float seenY, double shotSeconds, const Step_t& step, bool reverse) {
    const float normalY = reverse ? kScreenH - seenY : seenY;
    const float now = tap.ms - (normalY - kBaseScreenY) / kPixelsPerBeat * MsPerBeat(step);
    return static_cast<float>(shotSeconds * 1000.0) - now;
}

struct Seen {
    Tap tap;
    float y;  // screen row of the arrow's centre
};

// Shot A shows the chart's first tap alone; shot C two taps two beats apart. Each shot's arrows are
// measured against a shot with nothing in that lane.
struct Measured {
    float firstY = NAN;
    std::vector<Seen> c;
};

TEST_F(ScreenshotHeights, ArrowsStandAtTheirBeatHeightsAndReverseMirrorsThem) {
    ASSERT_EQ(step_->pBlock.size(), 1u) << "the fixture chart is one plain section";
    const std::vector<Tap> taps = TapsOf(*step_);
    const float msPerBeat = MsPerBeat(*step_);
    std::vector<Measured> runs;
    for (const bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "reverse scroll" : "normal scroll");
        const fs::path dir = root_ / (reverse ? "reverse" : "normal");
        const Image a = LoadPng(dir / "a.png"), b = LoadPng(dir / "b.png"), c = LoadPng(dir / "c.png");
        ASSERT_TRUE(a.surface && b.surface && c.surface) << "screenshots missing in " << dir;
        ASSERT_EQ(a.w(), 1280);
        ASSERT_EQ(a.h(), 720);
        Measured m;

        // Shot A: the first tap's arrow alone in its lane, still below the judgement line.
        const std::vector<float> first = BlobsInLane(a, b, taps.at(0).lane);
        ASSERT_EQ(first.size(), 1u) << "the first tap's arrow in shot A";
        m.firstY = first[0];
        const float offsetA = OffsetFor(taps[0], first[0], kShotA, *step_, reverse);
        EXPECT_GT(offsetA, 300.0f + kSongScreen * 1000);
        EXPECT_LT(offsetA, 5000.0f + kSongScreen * 1000);

        // Shot C: each lane holds exactly the arrows the chart puts there.
        const float nowA = static_cast<float>(kShotA * 1000.0) - offsetA;
        const float nowB = static_cast<float>(kShotB * 1000.0) - offsetA;
        const float nowC = static_cast<float>(kShotC * 1000.0) - offsetA;
        for (int lane = 0; lane < 5; ++lane) {
            SCOPED_TRACE("lane " + std::to_string(lane));
            const bool aClear = Visible(nowA, reverse, lane, 80).empty();
            if (!aClear && !Visible(nowB, reverse, lane, 80).empty()) continue;
            const std::vector<Tap> expected = Visible(nowC, reverse, lane, 0);
            const std::vector<float> blobs = BlobsInLane(c, aClear ? a : b, lane);
            ASSERT_EQ(blobs.size(), expected.size());
            for (size_t i = 0; i < blobs.size(); ++i) m.c.push_back({expected[i], blobs[i]});
        }
        ASSERT_EQ(m.c.size(), 2u) << "shot C should show two arrows";

        // Their distance on screen is their beat distance, whatever the offset. An arrow right over its
        // base arrow overlaps it and is sometimes measured up to 8 rows off, hence the tolerance (a
        // frame is 4 rows at this speed; a wrong beat or speed is hundreds).
        constexpr float kRows = 16.0f;
        const float beats = (m.c[1].tap.ms - m.c[0].tap.ms) / msPerBeat;
        EXPECT_NEAR(std::fabs(m.c[1].y - m.c[0].y), std::fabs(beats) * kPixelsPerBeat, kRows);
        // With the offset read off one arrow, the other stands at its height to a few pixels.
        const float offsetC = OffsetFor(m.c[0].tap, m.c[0].y, kShotC, *step_, reverse);
        float y1 = ScreenY(m.c[1].tap, static_cast<float>(kShotC * 1000.0) - offsetC, msPerBeat);
        if (reverse) y1 = kScreenH - y1;
        EXPECT_NEAR(m.c[1].y, y1, kRows);
        // The music clock keeps to game time over the six seconds between the shots.
        EXPECT_NEAR(offsetC, offsetA, 100.0f);
        runs.push_back(std::move(m));
    }

    // The loading screen takes a little more or less time from run to run, so the two runs are compared
    // by direction: the first tap rises from below the judgement line in normal scroll and falls from
    // above it in reverse, and the later of the two arrows in shot C is the lower one in normal scroll
    // and the upper one in reverse.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_GT(runs[0].firstY, kBaseScreenY);
    EXPECT_LT(runs[1].firstY, kScreenH - kBaseScreenY);
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::vector<Seen>& c = runs[r].c;
        const bool laterIsLower = (c[1].tap.ms > c[0].tap.ms) == (c[1].y > c[0].y);
        EXPECT_EQ(laterIsLower, r == 0) << (r == 0 ? "normal scroll" : "reverse scroll");
    }
}

}  // namespace
