// The engine's host: SDL, the window and renderer (or the null renderer), input, the world and the
// frame loop, put together. Run() is the program's main loop. Tests and headless tools drive the same
// host in virtual time with RunFrames / Advance / RunUntil and look at the pixels with CaptureFrame.
//
// Per frame: SDL events -> due fixed steps (each: input sampled at its time, FixedUpdate, fixed-tick
// routines) -> scene loads -> Start, Update, routines, delayed calls, LateUpdate -> draw ->
// end-of-frame routines -> screenshots -> present.
//
// Only one host may exist at a time (SDL is process-wide).
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/core/result.h"
#include "engine/core/time_source.h"
#include "engine/core/wall_clock.h"
#include "engine/input/input_sampler.h"
#include "engine/input/key_map.h"
#include "engine/input/mouse_touch_adapter.h"
#include "engine/input/sdl_event_clock.h"
#include "engine/input/sdl_input.h"
#include "engine/input/text_input_control.h"
#include "engine/input/vibrator.h"
#include "engine/render/font_library.h"
#include "engine/render/host_options.h"
#include "engine/render/image.h"
#include "engine/render/input_script_player.h"
#include "engine/render/orientation_control.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

struct SDL_Window;

namespace engine {

class Host final : LoopClient {
public:
    // Starts SDL and opens the window (hidden and offscreen when headless). Scene and render
    // components are registered with `registry` (default: the process's registry).
    static Result<std::unique_ptr<Host>> Create(const HostOptions& options, ComponentRegistry* registry = nullptr);
    ~Host() override;

    // The main loop; returns the exit code (non-zero when a screenshot could not be written).
    int Run();
    void Quit() { quit_ = true; }
    bool quitting() const { return quit_; }

    // Stepping for tests and tools (virtual time: each frame is exactly 1/fps).
    void RunFrames(int frames);
    void Advance(double seconds);
    // Runs frames until `done` holds (checked after each frame) or `max_seconds` of game time pass.
    bool RunUntil(const std::function<bool()>& done, double max_seconds);
    // Runs one frame and returns its pixels.
    Result<Image> CaptureFrame();
    // Input at a game time (events stamped before the next fixed step reach that step). Safe from any
    // thread: on the loop's own thread the samplers get it at once, from another at the next event poll.
    void QueueInput(const InputEvent& event);
    // Input that happens now, from any thread: stamped with the game time of this instant (under
    // virtual time, the game time of the next poll).
    void QueueInputNow(InputEvent event);
    // A script played from the next event poll on (its times are game seconds from 0; see
    // input_script.h), from the loop's own thread. A line that cannot be carried out at its time ends
    // the run: the error is logged and kept, the exit code is 1.
    Status QueueInputScript(std::string_view text, const std::string& source = "script");
    const std::optional<Error>& script_error() const { return script_error_; }
    // "file.txt:4: wait-scene X" for each script held at a wait.
    std::vector<std::string> script_waits() const;
    double now() const { return loop_.clocks().time; }

    World& world() { return world_; }
    ComponentRegistry& registry() { return registry_; }
    FrameLoop& loop() { return loop_; }
    RenderDevice& device() { return *device_; }
    SpriteLibrary& sprites() { return *sprites_; }
    FontLibrary& fonts() { return *fonts_; }
    TemplateLibrary& templates() { return templates_; }
    KeyMap& keys() { return keys_; }
    Vibrator& vibrator() { return vibrator_; }
    // Also the world's OrientationControl service.
    OrientationControl& orientation() { return *orientation_; }
    const WallClock& wall_clock() const { return *wall_clock_; }
    const HostOptions& options() const { return options_; }
    const InputState& frame_input() const { return frame_sampler_.state(); }
    Color background{0, 0, 0, 1};

private:
    Host(const HostOptions& options, ComponentRegistry& registry);
    void PollEvents() override;
    void FixedStep(const Clocks& clocks) override;
    void Frame(const Clocks& clocks) override;
    void Feed(const InputEvent& raw);
    void HandleApp(AppEvent e);
    void DrainQueuedInput();
    void StepScripts();
    void ReportFrameTiming(double wall_now);
    void WriteFrameTimes(double game_time, double update_cpu, double draw_cpu);

    HostOptions options_;
    ComponentRegistry& registry_;
    SteadyTimeSource time_source_;
    FrameLoop loop_;
    World world_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<FontLibrary> fonts_;
    TemplateLibrary templates_;
    std::unique_ptr<TextInputControl> text_input_;
    std::unique_ptr<WallClock> wall_clock_;
    NullVibrator vibrator_;
    KeyMap keys_;
    SdlInput sdl_input_;
    MouseTouchAdapter script_mouse_;
    SdlEventClock event_clock_;
    std::unique_ptr<OrientationControl> orientation_;
    struct Queued {
        InputEvent event;
        bool now = false;    // stamp when drained (virtual time)
    };
    std::thread::id loop_thread_ = std::this_thread::get_id();
    std::mutex queued_mutex_;
    std::vector<Queued> queued_;
    std::vector<InputScriptPlayer> scripts_;
    std::optional<Error> script_error_;
    // --frame-timing: what happened in the current second of wall time.
    struct FrameTiming {
        double window_start = -1;
        int frames = 0, steps = 0;
        double frame_sum = 0, frame_max = 0, poll_gap_max = 0, last_poll = -1;
    } timing_;
    // --frame-times: the open file, and the loop thread's CPU clock at the first event poll since the last frame.
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, FileCloser> frame_times_;
    double frame_cpu_start_ = -1;
    int frame_steps_ = 0;
    InputSampler fixed_sampler_, frame_sampler_;
    size_t next_screenshot_ = 0;
    bool capture_ = false;
    std::optional<Result<Image>> captured_;
    bool quit_ = false;
    bool paused_ = false;
    int exit_code_ = 0;
    bool sdl_started_ = false;
};

}  // namespace engine
