// The real-time key player: the plan is made on the main thread before the thread starts and never
// changes after; the thread and the fixed steps share only the anchor and the stop flag, under a mutex.
#include "stage/input/realtime_key_injector.h"

#include <SDL.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "chart/debug.h"
#include "chart/new_kv_player.h"
#include "stage/chart_driver.h"
#include "stage/input/new_kv_key_input_script.h"
#include "stage/sound_mgr.h"

namespace stage {

using namespace ZEBMobileStepDLL;
using Steady = std::chrono::steady_clock;

namespace {

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count();
}

bool PushToSdl(int key, bool down) {
    // SDL_PushEvent takes the queue's lock and stamps the event with its tick count: any thread may call it.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = static_cast<SDL_Keycode>(key);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(key));
    return SDL_PushEvent(&e) == 1;
}

}  // namespace

void RealtimeKeyInjector::DescribeFields(engine::FieldList<RealtimeKeyInjector>& f) {
    f.Add("offsetMs", &RealtimeKeyInjector::offsetMs);
    f.Add("tapHoldMs", &RealtimeKeyInjector::tapHoldMs);
    f.Add("tailHoldMs", &RealtimeKeyInjector::tailHoldMs);
}

void RealtimeKeyInjector::FixedUpdate() {
    ChartDriver* driver = ChartDriver::Ins();
    const SoundMgr* sound = SoundMgr::Ins();
    if (!driver || !sound || !driver->player().step()) return;

    // The music position and the steady clock read together: a device's clock is interpolated at that
    // very instant, so this pair is where the music is on the wall clock (see musicFollowsSteps).
    const int64_t before = NowNs();
    const double chartMs = static_cast<double>(sound->NMusicTime()) * 1000.0;
    const int64_t after = NowNs();
    int64_t wallNs = before + (after - before) / 2;
    if (stepLag) {
        const double lag = stepLag();
        stepLags_.push_back(lag * 1000.0);
        if (musicFollowsSteps) wallNs -= static_cast<int64_t>(std::llround(lag * 1e9));
    }

    const bool moving = hasLast_ && chartMs > lastChartMs_;
    if (moving) anchorJitter_.push_back((chartMs - lastChartMs_) - static_cast<double>(wallNs - lastWallNs_) / 1e6);
    hasLast_ = true;
    lastWallNs_ = wallNs;
    lastChartMs_ = chartMs;

    if (!started_) {
        if (!moving) return;  // the music is not running yet
        const NewKVKeyInputScript* pads = NewKVKeyInputScript::Ins();
        if (!pads) return;
        std::vector<std::string> warnings;
        plan_ = Plan(driver->player(), pads->PadCount(), pads->keyBindings, offsetMs, tapHoldMs, tailHoldMs, &warnings);
        for (const auto& w : warnings) Utility::Debug::LogError("RealtimeKeyInjector: " + w);
        expected_.assign(static_cast<size_t>(pads->PadCount()), {});
        for (const KeyAction& a : plan_)
            if (a.down) {
                expected_[static_cast<size_t>(a.pad)].push_back(&a);
                ++plannedPresses_;
            }
        started_ = true;
        StartThread();
    }

    {
        std::lock_guard lock(mutex_);
        // A stopped music (pause) gives no anchor: the thread waits for the music to move again.
        anchor_ = Anchor{wallNs, chartMs, moving};
    }
    wake_.notify_all();
    NotePresses(static_cast<double>(driver->player().msCurTime()));
}

void RealtimeKeyInjector::NotePresses(double judgedMs) {
    // The judgement of this step compares the driver's chart time with the note's line time.
    const NewKVKeyInputScript* pads = NewKVKeyInputScript::Ins();
    if (!pads) return;
    for (size_t pad = 0; pad < expected_.size(); ++pad) {
        if (pads->PadState(static_cast<int32_t>(pad)) != INPUT_STATE_PRESS || expected_[pad].empty()) continue;
        const KeyAction* a = expected_[pad].front();
        expected_[pad].pop_front();
        const double dev = judgedMs - a->chartMs;
        signedDeviations_.push_back(dev);
        if (a->tap) tapDeviations_.push_back(std::fabs(dev));
    }
}

void RealtimeKeyInjector::StartThread() {
    if (!push) push = PushToSdl;
    thread_ = std::thread([this] { Run(); });
    // On a busy machine the thread is otherwise preempted in the middle of its spin and presses late;
    // a real-time priority keeps it on a core for those few hundred microseconds. Without the right to
    // ask for it (most desktops), the press times only get noisier.
    sched_param param{};
    param.sched_priority = 10;
    realtimePriority_ = pthread_setschedparam(thread_.native_handle(), SCHED_FIFO, &param) == 0;
}

void RealtimeKeyInjector::Run() {
    // Far enough ahead that the sleep's own lateness (well under a millisecond when the machine is not
    // starved) is spent before the instant; the rest is spun.
    constexpr int64_t kSpinNs = 1'000'000;
    // An anchor older than this means the music or the loop stopped: wait for a fresh one.
    constexpr int64_t kStaleNs = 100'000'000;
    for (const KeyAction& a : plan_) {
        int64_t target = 0;
        {
            std::unique_lock lock(mutex_);
            for (;;) {
                if (stop_) return;
                const int64_t now = NowNs();
                if (!anchor_.valid || now - anchor_.wallNs > kStaleNs) {
                    wake_.wait_for(lock, std::chrono::milliseconds(5));
                    continue;
                }
                // The music runs at the wall clock's rate from the latest anchor.
                target = anchor_.wallNs + static_cast<int64_t>(std::llround((a.chartMs - anchor_.chartMs) * 1e6));
                if (target - now <= kSpinNs) break;
                // Woken by every anchor (each step), so the target follows the latest one.
                wake_.wait_for(lock, std::chrono::nanoseconds(std::min<int64_t>(target - kSpinNs - now, 50'000'000)));
            }
        }
        int64_t now = NowNs();
        while (now < target) {
            if (stopping_.load(std::memory_order_relaxed)) return;
            now = NowNs();
        }
        push(a.key, a.down);
        pushLate_.push_back(static_cast<double>(NowNs() - target) / 1e6);
        if (a.down) heldKeys_.push_back(a.key);
        else if (auto it = std::find(heldKeys_.begin(), heldKeys_.end(), a.key); it != heldKeys_.end()) heldKeys_.erase(it);
    }
}

void RealtimeKeyInjector::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    stopping_ = true;
    wake_.notify_all();
    thread_.join();
    // Nothing stays pressed after the player leaves.
    for (int key : heldKeys_) push(key, false);
    heldKeys_.clear();
}

void RealtimeKeyInjector::OnDestroy() { Stop(); }

}  // namespace stage
