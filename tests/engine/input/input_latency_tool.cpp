// engine_input_latency: how far from its wall-clock time an SDL event lands in the fixed steps. A
// second thread pushes finger (or key) presses with SDL_PushEvent at exact wall-clock instants while
// the host runs in real time; a component notes, per press, the fixed step that first sees it. Printed:
// the step's time minus the press's time (ideally 0 .. 1 fixed step) and the wall time until the step
// actually ran (the loop's latency), as p50 / p99 / min / max.
//
//   engine_input_latency [--events N] [--interval-ms MS] [--keys] [--load-ms MS] [--window] [engine options]
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/host.h"

namespace {

using Steady = std::chrono::steady_clock;

double Seconds(Steady::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

struct Sighting {
    double step_wall = 0;  // the wall time of the step's own game time
    double seen_wall = 0;  // when the step ran
    double stamp_wall = 0; // the wall time of the event's stamp (touches only)
};

// Notes the first fixed step that sees each press (finger id or key press count).
struct Probe : engine::Component {
    engine::FrameLoop* loop = nullptr;
    bool keys = false;
    std::vector<Sighting> seen;
    int frame_load_us = 0;
    void FixedUpdate() override {
        const double now_wall = Seconds(Steady::now());
        // The wall time of this step's game time: now on the wall minus how far game time has run past it.
        const double game_now = loop->GameTimeAtReal(loop->RealNow());
        const double step_wall = now_wall - (game_now - clocks().fixed_time);
        if (keys) {
            if (input().KeyPressed(SDLK_SPACE)) seen.push_back({step_wall, now_wall, 0});
        } else {
            for (const auto& t : input().touches)
                if (t.phase == engine::TouchPhase::kBegan) seen.push_back({step_wall, now_wall, step_wall - (clocks().fixed_time - t.time)});
        }
    }
    void Update() override {
        // A stand-in for the cost of drawing a busy frame.
        const auto until = Steady::now() + std::chrono::microseconds(frame_load_us);
        while (Steady::now() < until) {
        }
    }
};

void Push(bool keys, bool down, int index) {
    SDL_Event e{};
    if (keys) {
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = SDLK_SPACE;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    } else {
        e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
        e.tfinger.fingerId = 1000 + index;
        e.tfinger.x = 0.25f;
        e.tfinger.y = 0.5f;
    }
    SDL_PushEvent(&e);
}

struct Stats {
    double p50, p99, min, max;
};

Stats Of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    auto at = [&](double q) { return v[static_cast<std::size_t>(std::floor(q * static_cast<double>(v.size() - 1)))]; };
    return {at(0.5), at(0.99), v.front(), v.back()};
}

}  // namespace

int main(int argc, char** argv) {
    int events = 500;
    double interval_ms = 7.3;  // not a whole number of steps, so presses fall at every phase of a step
    bool keys = false, window = false;
    int load_us = 0;
    std::vector<std::string> rest;
    auto options = engine::HostOptions::Parse(argc, argv, &rest);
    if (!options) {
        std::fprintf(stderr, "engine_input_latency: %s\n", options.error().message.c_str());
        return 2;
    }
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        const bool has_value = i + 1 < rest.size();
        if (a == "--events" && has_value) events = std::max(1, std::atoi(rest[++i].c_str()));
        else if (a == "--interval-ms" && has_value) interval_ms = std::max(2.0, std::atof(rest[++i].c_str()));
        else if (a == "--load-ms" && has_value) load_us = static_cast<int>(std::atof(rest[++i].c_str()) * 1000);
        else if (a == "--keys") keys = true;
        else if (a == "--window") window = true;
        else {
            std::fprintf(stderr, "engine_input_latency: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    options->virtual_time = false;  // the point is the wall clock
    if (!window) options->headless = true;

    engine::ComponentRegistry registry;
    auto created = engine::Host::Create(*options, &registry);
    if (!created) {
        std::fprintf(stderr, "engine_input_latency: %s\n", created.error().message.c_str());
        return 1;
    }
    engine::Host& host = **created;
    auto* probe = host.world().CreateObject("probe")->AddComponent<Probe>();
    probe->loop = &host.loop();
    probe->keys = keys;
    probe->frame_load_us = load_us;

    std::vector<double> pushed(static_cast<std::size_t>(events));
    std::atomic<bool> done{false};
    host.RunFrames(10);  // past start-up
    std::thread injector([&] {
        const auto start = Steady::now() + std::chrono::milliseconds(50);
        for (int i = 0; i < events; ++i) {
            const auto at = start + std::chrono::microseconds(static_cast<long>(i * interval_ms * 1000));
            std::this_thread::sleep_until(at - std::chrono::microseconds(300));
            while (Steady::now() < at) {
            }
            pushed[static_cast<std::size_t>(i)] = Seconds(Steady::now());
            Push(keys, true, i);
            std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(interval_ms * 400)));
            Push(keys, false, i);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        done = true;
    });
    while (!done && !host.quitting()) host.RunFrames(1);
    injector.join();

    if (probe->seen.size() != pushed.size()) {
        std::fprintf(stderr, "engine_input_latency: %zu presses pushed, %zu seen\n", pushed.size(), probe->seen.size());
        return 1;
    }
    std::vector<double> step_delay, run_delay, stamp_error;
    int early = 0, late = 0;
    const double step = 1.0 / host.loop().settings().fixed_hz;
    for (std::size_t i = 0; i < pushed.size(); ++i) {
        const double d = probe->seen[i].step_wall - pushed[i];
        step_delay.push_back(d * 1000);
        run_delay.push_back((probe->seen[i].seen_wall - pushed[i]) * 1000);
        stamp_error.push_back((probe->seen[i].stamp_wall - pushed[i]) * 1000);
        if (d < 0) ++early;
        if (d > step) ++late;
    }
    const Stats s = Of(step_delay), r = Of(run_delay);
    std::printf("%d %s presses, fixed step %.3f ms, frame load %.1f ms\n", events, keys ? "key" : "finger", step * 1000,
                load_us / 1000.0);
    std::printf("step time - press time: p50 %.3f ms, p99 %.3f ms, min %.3f ms, max %.3f ms; %d before the press, %d more than a step after\n",
                s.p50, s.p99, s.min, s.max, early, late);
    std::printf("step run  - press time: p50 %.3f ms, p99 %.3f ms, min %.3f ms, max %.3f ms\n", r.p50, r.p99, r.min, r.max);
    if (!keys) {
        const Stats e = Of(stamp_error);
        std::printf("stamp     - press time: p50 %.3f ms, p99 %.3f ms, min %.3f ms, max %.3f ms\n", e.p50, e.p99, e.min, e.max);
    }
    return 0;
}
