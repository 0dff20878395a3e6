// Host start-up, the loop's callbacks and test stepping.
#include "engine/render/host.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/render/render_components.h"
#include "engine/render/render_pass.h"
#include "engine/render/sdl_render_device.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {
// Virtual time's wall clock starts at a fixed instant (2026-01-01 00:00:00 UTC) so runs repeat.
constexpr std::chrono::seconds kVirtualEpoch{1767225600};

// CPU seconds of the calling thread: a frame's own cost, whatever else the process (the embedded
// server's thread) or the machine is doing.
double ThreadCpuNow() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
}  // namespace

Host::Host(const HostOptions& options, ComponentRegistry& registry)
    : options_(options),
      registry_(registry),
      loop_({.target_fps = options.fps, .fixed_hz = options.fixed_hz, .virtual_time = options.virtual_time},
            &time_source_),
      world_(loop_.clocks(), &registry),
      templates_(registry) {}

// Builds in order of need: SDL, the device, the libraries that use it, then the world's services.
// Once the Host exists, an error return destroys it, and the destructor undoes whatever was set up
// by then.
Result<std::unique_ptr<Host>> Host::Create(const HostOptions& options, ComponentRegistry* registry) {
    ComponentRegistry& reg = registry ? *registry : ComponentRegistry::Default();
    // One known component stands for each group, so a registry that an earlier Host has filled is
    // not filled again.
    if (!reg.Find("Camera")) RegisterSceneComponents(reg);
    if (!reg.Find("SpriteRenderer")) RegisterRenderComponents(reg);

    // Hints come before SDL_Init, because SDL chooses its video driver there.
    SdlInput::ConfigureHints();
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (options.headless || options.null_renderer) {
        // Override priority wins even over an SDL_VIDEODRIVER environment variable, which a plain
        // hint would not.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // The software renderer draws into the window's own framebuffer; without this SDL would put
        // an OpenGL renderer (and the system's GL stack) behind that framebuffer.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    }
    const Uint32 subsystems = options.null_renderer ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_Init(subsystems) != 0) return Error{std::string("cannot start SDL: ") + SDL_GetError()};
    IMG_Init(IMG_INIT_PNG);
    if (!TTF_WasInit() && TTF_Init() != 0) {
        // No Host exists yet whose destructor could shut SDL down, so it is done by hand.
        SDL_Quit();
        return Error{std::string("cannot start SDL_ttf: ") + TTF_GetError()};
    }

    // For example, 1280x720 with a portrait orientation becomes 720x1280, while 720x1280 with
    // portrait stays as it is.
    HostOptions turned = options;
    // The size names the window's two sides; the orientation says which one is its width.
    if (IsPortrait(options.orientation) != (options.height > options.width)) std::swap(turned.width, turned.height);
    std::unique_ptr<Host> h(new Host(turned, reg));
    // Set at once, so that every error return below makes the destructor quit SDL, SDL_image and
    // SDL_ttf.
    h->sdl_started_ = true;
    h->event_clock_.Calibrate();
    if (options.null_renderer) {
        h->device_ = std::make_unique<NullRenderDevice>(Vec2{static_cast<float>(turned.width),
                                                             static_cast<float>(turned.height)});
        h->text_input_ = std::make_unique<NullTextInputControl>();
    } else {
        Uint32 flags = SDL_WINDOW_RESIZABLE;
        if (options.headless) flags |= SDL_WINDOW_HIDDEN;
        else flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        h->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      turned.width, turned.height, flags);
        if (!h->window_) return Error{std::string("cannot open the window: ") + SDL_GetError()};
        // Headless runs draw in software so the pixels are the same on every machine.
        SDL_Renderer* r = nullptr;
        if (!options.headless) r = SDL_CreateRenderer(h->window_, -1, SDL_RENDERER_ACCELERATED);
        // Also the fallback of a visible window when no accelerated renderer can be made.
        if (!r) r = SDL_CreateRenderer(h->window_, -1, SDL_RENDERER_SOFTWARE);
        if (!r) return Error{std::string("cannot create a renderer: ") + SDL_GetError()};
        h->device_ = std::make_unique<SdlRenderDevice>(r);
        h->text_input_ = options.headless ? std::unique_ptr<TextInputControl>(std::make_unique<NullTextInputControl>())
                                          : std::make_unique<SdlTextInputControl>();
        if (!options.headless) SDL_StopTextInput();  // on until a text field asks for it
    }
    {
        // The callbacks hold the plain pointer, not `h`, which is moved out to the caller; the
        // Host itself stays at the same address.
        Host* self = h.get();
        h->orientation_ = std::make_unique<OrientationControl>(
            turned.orientation,
            [self](int& w, int& ht) {
                if (self->window_) {
                    SDL_GetWindowSize(self->window_, &w, &ht);
                } else {
                    const Vec2 size = self->device_->OutputSize();
                    w = static_cast<int>(size.x);
                    ht = static_cast<int>(size.y);
                }
            },
            [self](int w, int ht) {
                if (self->window_) {
                    SDL_SetWindowSize(self->window_, w, ht);
                } else if (auto* null_device = dynamic_cast<NullRenderDevice*>(self->device_.get())) {
                    null_device->set_output_size({static_cast<float>(w), static_cast<float>(ht)});
                }
                // Cameras and touches follow the new size from the next step on, not the next frame.
                self->world_.set_screen_size(self->device_->OutputSize());
            });
    }
    h->sprites_ = std::make_unique<SpriteLibrary>(*h->device_);
    h->fonts_ = std::make_unique<FontLibrary>();
    if (options.virtual_time) {
        Host* self = h.get();
        // The virtual wall clock follows the loop's real_time instead of the system's clock, so
        // code that reads the date sees the same times in every run.
        h->wall_clock_ = std::make_unique<VirtualWallClock>(std::chrono::system_clock::time_point(kVirtualEpoch),
                                                            [self] { return self->loop_.clocks().real_time; });
    } else {
        h->wall_clock_ = std::make_unique<SystemWallClock>();
    }
    World& w = h->world_;
    // Fixed steps and frames read separate input states, each filled by its own sampler at its own
    // pace.
    w.set_inputs(&h->fixed_sampler_.state(), &h->frame_sampler_.state());
    w.set_screen_size(h->device_->OutputSize());
    // The services are plain pointers to what this Host owns. They hold for the objects' whole
    // life because the destructor destroys the objects first.
    w.set_service<RenderDevice>(h->device_.get());
    w.set_service<SpriteLibrary>(h->sprites_.get());
    w.set_service<FontLibrary>(h->fonts_.get());
    w.set_service<TemplateLibrary>(&h->templates_);
    w.set_service<TextInputControl>(h->text_input_.get());
    w.set_service<KeyMap>(&h->keys_);
    w.set_service<Vibrator>(&h->vibrator_);
    w.set_service<WallClock>(h->wall_clock_.get());
    w.set_service<FrameLoop>(&h->loop_);
    w.set_service<OrientationControl>(h->orientation_.get());
    if (!options.frame_times.empty()) {
        h->frame_times_.reset(std::fopen(options.frame_times.c_str(), "w"));
        if (!h->frame_times_)
            return Error{"--frame-times " + options.frame_times + ": cannot write: " + std::strerror(errno)};
        std::fputs("# time update_ms draw_ms fixed_steps scene\n", h->frame_times_.get());
    }
    if (!options.input_script.empty()) {
        // Parsed here, so a faulty script fails the start-up and not a run already under way.
        auto script = LoadInputScript(options.input_script);
        if (!script) return script.error();
        h->scripts_.emplace_back(std::move(*script));
    }
    return h;
}

Host::~Host() {
    // Objects hold textures of the renderer and fonts of SDL_ttf: they go first, SDL last.
    world_.DestroyAll();
    sprites_.reset();
    fonts_.reset();
    device_.reset();
    // The window goes after the device, whose renderer draws into it.
    if (window_) SDL_DestroyWindow(window_);
    if (sdl_started_) {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
}

// Each iteration calls back into PollEvents, FixedStep and Frame as they fall due. quit_ is looked
// at between iterations, so the current one is finished. The exit code is 1 after a script error
// or a screenshot that could not be saved.
int Host::Run() {
    while (!quit_) loop_.RunIteration(*this);
    return exit_code_;
}

void Host::RunFrames(int frames) {
    for (int i = 0; i < frames && !quit_; ++i) {
        // In virtual time one iteration counts as one frame. In real time RunIteration returns
        // false for passes without a frame, so the inner loop repeats it until one comes or quit_
        // is set.
        if (options_.virtual_time) {
            loop_.RunIteration(*this);
        } else {
            while (!loop_.RunIteration(*this) && !quit_) {
            }
        }
    }
}

void Host::Advance(double seconds) {
    const double target = now() + seconds;
    // Caps the iterations so that a game clock that stands still cannot hold the call forever: 2
    // seconds at 60 frames/s allow 2 * 60 * 4 + 16 = 496. The 1e-9 below keeps rounding in the
    // summed frame times from adding an extra frame.
    long guard = static_cast<long>(seconds * loop_.target_frame_rate() * 4) + 16;
    while (now() + 1e-9 < target && guard-- > 0 && !quit_) loop_.RunIteration(*this);
}

bool Host::RunUntil(const std::function<bool()>& done, double max_seconds) {
    const double end = now() + max_seconds;
    long guard = static_cast<long>(max_seconds * loop_.target_frame_rate() * 4) + 16;
    // The condition is tested before the first iteration, so one that already holds costs no
    // frame. At the time limit, the cap or a quit, it is asked once more and that answer is
    // returned.
    while (!done()) {
        if (now() + 1e-9 >= end || guard-- <= 0 || quit_) return done();
        loop_.RunIteration(*this);
    }
    return true;
}

Result<Image> Host::CaptureFrame() {
    // Makes Frame draw for real, even under draw_kept_frames_only, and leave the pixels in
    // captured_. That stays empty when quit_ was already set, as RunFrames then runs nothing; a
    // failed read of the pixels comes back as its own error.
    capture_ = true;
    captured_.reset();
    RunFrames(1);
    capture_ = false;
    if (!captured_) return Error{"no frame was drawn"};
    return std::move(*captured_);
}

void Host::QueueInput(const InputEvent& event) {
    if (std::this_thread::get_id() == loop_thread_) {
        // The loop's own thread (a component, a test between frames): the samplers get it now, so
        // the fixed steps still to come in this frame see it.
        std::vector<InputEvent> out;
        script_mouse_.Feed(event, out);
        for (const auto& e : out) Feed(e);
        return;
    }
    // Other threads only leave the event here with its time unchanged; the next poll feeds it, as
    // the samplers belong to the loop's thread.
    std::lock_guard lock(queued_mutex_);
    queued_.push_back({event, false});
}

void Host::QueueInputNow(InputEvent event) {
    // Real time is read here, on the caller's thread: the loop's real clock is safe to read from any
    // thread (its origin is fixed), its game-time offset is not, so the conversion waits for the poll.
    const bool virtual_time = options_.virtual_time;
    if (!virtual_time) event.time = loop_.RealNow();
    std::lock_guard lock(queued_mutex_);
    // The flag tells DrainQueuedInput to replace the time: by the clock at the poll in virtual
    // time, else by the game time matching the real time stored above.
    queued_.push_back({event, true});
}

void Host::DrainQueuedInput() {
    std::vector<Queued> queued;
    {
        // Only the swap happens under the lock, so senders never wait while events are fed, and
        // the order of arrival is kept.
        std::lock_guard lock(queued_mutex_);
        queued.swap(queued_);
    }
    std::vector<InputEvent> out;
    for (auto& q : queued) {
        if (q.now) q.event.time = options_.virtual_time ? loop_.clocks().time : loop_.GameTimeAtReal(q.event.time);
        out.clear();
        script_mouse_.Feed(q.event, out);
        for (const auto& e : out) Feed(e);
    }
}

Status Host::QueueInputScript(std::string_view text, const std::string& source) {
    // The text is parsed as a whole first; on an error no script is added. A good one runs
    // alongside those already queued.
    auto script = ParseInputScript(text, source);
    if (!script) return script.error();
    scripts_.emplace_back(std::move(*script));
    return {};
}

std::vector<std::string> Host::script_waits() const {
    std::vector<std::string> out;
    for (const auto& s : scripts_)
        if (auto w = s.waiting(); !w.empty()) out.push_back(std::move(w));
    return out;
}

void Host::StepScripts() {
    // The first script error ends the run: it sets quit_ and the exit code, and later calls return
    // here.
    if (scripts_.empty() || script_error_) return;
    const double frame = 1.0 / loop_.target_frame_rate();
    for (auto& s : scripts_) {
        Status status = s.Step(world_, now(), frame, [this](const InputEvent& e) { QueueInput(e); });
        if (!status) {
            LogError(status.error().message);
            script_error_ = status.error();
            exit_code_ = 1;
            quit_ = true;
            return;
        }
    }
    // Finished scripts are removed after the loop, since erasing inside it would invalidate the
    // iteration.
    std::erase_if(scripts_, [](const InputScriptPlayer& s) { return s.done(); });
}

// Both samplers get every event, because fixed steps and frames take input at different moments;
// with one shared queue, whichever sampled first would use up a press before the other saw it.
void Host::Feed(const InputEvent& e) {
    fixed_sampler_.Push(e);
    frame_sampler_.Push(e);
}

void Host::HandleApp(AppEvent e) {
    switch (e) {
        case AppEvent::kQuit: quit_ = true; break;
        case AppEvent::kPause:
            // A repeated pause or resume is ignored, so the loop and the world are told once per
            // change.
            if (paused_) break;
            paused_ = true;
            loop_.SetPaused(true);
            world_.SetApplicationPaused(true);
            break;
        case AppEvent::kResume:
            if (!paused_) break;
            paused_ = false;
            loop_.SetPaused(false);
            world_.SetApplicationPaused(false);
            break;
    }
}

// Gathers input in a fixed order: script events, events queued by other threads, then SDL's own.
// All of them reach the samplers before the steps that follow.
void Host::PollEvents() {
    // The first poll after a frame: in real time the loop polls, steps and sleeps several times per frame.
    if (frame_times_ && frame_cpu_start_ < 0) frame_cpu_start_ = ThreadCpuNow();
    if (options_.frame_timing) {
        const double wall = time_source_.Now();
        // A negative last_poll means there was no poll yet, so there is no gap to measure.
        if (timing_.last_poll >= 0) timing_.poll_gap_max = std::max(timing_.poll_gap_max, wall - timing_.last_poll);
        timing_.last_poll = wall;
    }
    StepScripts();
    DrainQueuedInput();
    if (!sdl_started_) return;
    SDL_Event e;
    std::vector<InputEvent> out;
    std::vector<AppEvent> app;
    // Read together: the loop's real clock and SDL's counter at the same instant, so an event's age on
    // SDL's clock is its distance back from this instant on the loop's.
    const double real_now = loop_.RealNow();
    const SdlEventClock::Reading reading = event_clock_.Read();
    bool resized = false;
    while (SDL_PollEvent(&e)) {
        // A resize moves touches and the letterbox at once: the size is read after it, per event.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized = true;
        int ww = 0, wh = 0;
        if (window_) SDL_GetWindowSize(window_, &ww, &wh);
        const Vec2 output = device_->OutputSize();
        // Without a window the output size serves as the window size too, so positions are not
        // scaled between the two.
        const Vec2 window = window_ ? Vec2{static_cast<float>(ww), static_cast<float>(wh)} : output;
        // Events get the time they happened, not the time they were read: with real_now at 10.000
        // s, an event 4 ms old is converted from 9.996 s.
        const double t = loop_.GameTimeAtReal(real_now - event_clock_.AgeOf(e.common.timestamp, reading));
        out.clear();
        app.clear();
        sdl_input_.Translate(e, t, output, window, out, app);
        for (const auto& ev : out) Feed(ev);
        for (AppEvent a : app) HandleApp(a);
    }
    // Told to the world once after all events, and before the next step, so a series of resizes
    // costs one update.
    if (resized) world_.set_screen_size(device_->OutputSize());
}

void Host::FixedStep(const Clocks& clocks) {
    if (options_.frame_timing) ++timing_.steps;
    ++frame_steps_;
    // Input is sampled for the step's own time before the world moves, so the step acts on it at
    // once.
    fixed_sampler_.Sample(clocks.fixed_time);
    world_.FixedStep();
}

void Host::ReportFrameTiming(double wall_now) {
    if (timing_.window_start < 0) timing_.window_start = wall_now;
    // Reports about once a second. With 60 frames in 1.0 s and a frame_sum of 0.3 s, the line says
    // 60.0 frames/s and a mean of 5.00 ms.
    if (wall_now - timing_.window_start < 1.0) return;
    char line[256];
    const double seconds = wall_now - timing_.window_start;
    std::snprintf(line, sizeof line,
                  "frame timing: %.1f frames/s (update and draw %.2f ms mean, %.2f ms max), %.0f fixed steps/s, "
                  "longest gap between event polls %.2f ms",
                  timing_.frames / seconds, timing_.frames ? timing_.frame_sum / timing_.frames * 1000 : 0.0,
                  timing_.frame_max * 1000, timing_.steps / seconds, timing_.poll_gap_max * 1000);
    LogInfo(line);
    const double last_poll = timing_.last_poll;
    timing_ = {};
    timing_.window_start = wall_now;
    // Carried over the reset so that the gap between the polls on either side of it still counts.
    timing_.last_poll = last_poll;
}

void Host::WriteFrameTimes(double game_time, double update_cpu, double draw_cpu) {
    const Scene* scene = world_.active_scene();
    // CPU seconds are written as milliseconds, so 0.0025 becomes 2.5000. The "-" for a missing or
    // nameless scene keeps a value in the last column.
    std::fprintf(frame_times_.get(), "%.4f %.4f %.4f %d %s\n", game_time, update_cpu * 1000, draw_cpu * 1000,
                 frame_steps_, scene && !scene->name().empty() ? scene->name().c_str() : "-");
}

// Runs one frame: sample input, update, draw, save due screenshots, end of frame, present. The
// pixels are read before EndFrame, because SDL does not keep the back buffer's content after a
// present.
void Host::Frame(const Clocks& clocks) {
    const double frame_start = options_.frame_timing ? time_source_.Now() : 0;
    // Update: from the event poll to the draw, and the end of the frame; draw: the render pass and present.
    const bool record = frame_times_ != nullptr;
    // Starts from the first poll since the last frame when there was one, so scripts, events and
    // fixed steps count as update cost.
    const double cpu_start = !record ? 0 : frame_cpu_start_ >= 0 ? frame_cpu_start_ : ThreadCpuNow();
    frame_sampler_.Sample(clocks.time);
    world_.set_screen_size(device_->OutputSize());
    world_.Update();
    const double cpu_draw = record ? ThreadCpuNow() : 0;
    // Only the next entry is checked, so the screenshots have to be listed in order of time; an
    // entry waits for the one before it.
    const bool want_shot = next_screenshot_ < options_.screenshots.size() &&
                           options_.screenshots[next_screenshot_].first <= clocks.time + 1e-9;
    const bool drawn = !options_.draw_kept_frames_only || capture_ || want_shot;
    if (drawn) {
        RenderWorld(world_, *device_, background);
    } else {
        // The render pass still runs when the picture is not kept, so the objects' Draw code is
        // called in either case.
        DiscardingRenderDevice discard(*device_);
        RenderWorld(world_, discard, background);
    }
    const double cpu_drawn = record ? ThreadCpuNow() : 0;
    if (capture_ || want_shot) {
        auto pixels = device_->ReadPixels();
        // One frame serves every screenshot due by now: with shots at 1.00 and 1.01 and a frame at
        // 1.02, both files get this picture.
        while (next_screenshot_ < options_.screenshots.size() &&
               options_.screenshots[next_screenshot_].first <= clocks.time + 1e-9) {
            const std::string& file = options_.screenshots[next_screenshot_].second;
            Status s = pixels ? SavePng(*pixels, file) : Status(pixels.error());
            if (!s) {
                LogError("screenshot " + file + ": " + s.error().message);
                exit_code_ = 1;
            }
            // Moves on after a failed save too, so the same file is not tried again on each later
            // frame.
            ++next_screenshot_;
        }
        // Moved out only after the loop above, which still needs the pixels for its files.
        if (capture_) captured_ = std::move(pixels);
    }
    const double cpu_end_start = record ? ThreadCpuNow() : 0;
    world_.EndOfFrame();
    const double cpu_present = record ? ThreadCpuNow() : 0;
    if (drawn) device_->EndFrame();
    if (record) {
        const double cpu_done = ThreadCpuNow();
        // Time spent on screenshots falls in neither sum. With marks at 0 (start), 3 (draw), 5
        // (drawn), 9 (end of frame), 10 (present) and 11 ms (done), update is 3 + 1 = 4 ms and
        // draw is 2 + 1 = 3 ms; the 4 ms between are left out.
        WriteFrameTimes(clocks.time, (cpu_draw - cpu_start) + (cpu_present - cpu_end_start),
                        (cpu_drawn - cpu_draw) + (cpu_done - cpu_present));
        // Negative again, so the next poll marks the start of the following frame.
        frame_cpu_start_ = -1;
    }
    frame_steps_ = 0;
    if (options_.frame_timing) {
        const double wall = time_source_.Now();
        ++timing_.frames;
        timing_.frame_sum += wall - frame_start;
        timing_.frame_max = std::max(timing_.frame_max, wall - frame_start);
        ReportFrameTiming(wall);
    }
    // A negative quit_after sets no time limit. A headless run without one ends by itself once its
    // last screenshot has been handled; with no screenshots listed it goes on until something else
    // quits it.
    if (options_.quit_after >= 0 && clocks.time + 1e-9 >= options_.quit_after) quit_ = true;
    if (options_.quit_after < 0 && options_.headless && !options_.screenshots.empty() &&
        next_screenshot_ >= options_.screenshots.size())
        quit_ = true;
}

}  // namespace engine
