#include "app/app_host.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/crash/crash_reporter.h"
#include "engine/input/input.h"
#include "engine/platform/event_source.h"
#include "engine/platform/window.h"
#include "engine/storage/data_folder.h"

namespace {

constexpr int kHeadlessDefaultFrameRate = 60;
// A frame longer than this (a debugger stop, a suspended laptop) counts as this long, so timers and
// flights do not jump; the offline reward measures real absence on the wall clock instead.
constexpr double kLongestFrameSeconds = 0.25;

std::atomic<bool> gQuitSignalled{false};

extern "C" void OnQuitSignal(int) {
    gQuitSignalled.store(true);
}

std::uint64_t ChooseSeed(const AppOptions& options) {
    if (options.seed) {
        return *options.seed;
    }
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Stops the loop on --frames and --seconds.
struct StopRule {
    const AppOptions& options;

    bool Reached(engine::Runtime& runtime) const {
        if (options.frames && runtime.time().frameCount() >= *options.frames) {
            return true;
        }
        // A small tolerance, so 90 frames of 1/45 s reach 2 s despite rounding.
        return options.seconds && runtime.time().unscaledTime() >= *options.seconds - 1e-9;
    }
};

// Applies one platform event; returns false when it asks the program to end.
bool Apply(engine::Runtime& runtime, const engine::PlatformEvent& event) {
    if (std::holds_alternative<engine::QuitEvent>(event)) {
        return false;
    }
    if (const auto* pause = std::get_if<engine::ApplicationPauseEvent>(&event)) {
        runtime.SetApplicationPaused(pause->paused);
    } else if (const auto* resize = std::get_if<engine::ResizeEvent>(&event)) {
        engine::Input::Of(runtime).SetScreenSize(resize->width, resize->height);
    } else {
        engine::Input::Of(runtime).Feed(event);
    }
    return true;
}

// Runs frames until the stop rule, a quit event or a quit signal. `frameSeconds` gives each frame's
// length; `present` ends each frame (swap, frame cap).
template <class FrameSeconds, class Present>
void RunLoop(engine::Runtime& runtime, engine::EventSource& source, const StopRule& stop,
             const std::function<void()>& beforeFrame, FrameSeconds frameSeconds, Present present) {
    std::vector<engine::PlatformEvent> events;
    while (!stop.Reached(runtime) && !gQuitSignalled.load()) {
        if (beforeFrame) {
            beforeFrame();
        }
        events.clear();
        source.Poll(events);
        bool keepRunning = true;
        for (const engine::PlatformEvent& event : events) {
            keepRunning = Apply(runtime, event) && keepRunning;
        }
        if (!keepRunning) {
            return;
        }
        runtime.Step(frameSeconds());
        present();
    }
}

int RunWindowed(engine::Runtime& runtime, const StopRule& stop) {
    engine::Window::OpenResult opened = engine::Window::Open({});
    if (!opened.window) {
        return 1;  // Window::Open has logged why, with the headless flags.
    }
    engine::Window& window = *opened.window;
    const engine::PixelSize drawable = window.DrawableSize();
    engine::Input::Of(runtime).SetScreenSize(drawable.width, drawable.height);
    engine::SdlEventSource source(&window);

    using Clock = std::chrono::steady_clock;
    Clock::time_point lastFrame = Clock::now();
    int appliedVsync = -1;
    RunLoop(
        runtime, source, stop, {},
        [&] {
            const Clock::time_point now = Clock::now();
            const double seconds = std::chrono::duration<double>(now - lastFrame).count();
            lastFrame = now;
            return seconds < kLongestFrameSeconds ? seconds : kLongestFrameSeconds;
        },
        [&] {
            window.SwapBuffers();
            const int vsync = runtime.time().vSyncCount();
            if (vsync != appliedVsync) {
                window.SetVsync(vsync > 0);
                appliedVsync = vsync;
            }
            const int target = runtime.time().targetFrameRate();
            if (vsync == 0 && target > 0) {
                std::this_thread::sleep_until(lastFrame + std::chrono::duration<double>(1.0 / target));
            }
        });
    return 0;
}

void RunHeadless(engine::Runtime& runtime, const StopRule& stop, const GameSetup& setup) {
    engine::HeadlessEventSource source;
    std::function<void()> beforeFrame;
    if (setup.script) {
        beforeFrame = [&] { setup.script(runtime, source); };
    }
    RunLoop(
        runtime, source, stop, beforeFrame,
        [&] { return HeadlessFrameSeconds(runtime.time().targetFrameRate()); }, [] {});
}

}  // namespace

double HeadlessFrameSeconds(int targetFrameRate) {
    return 1.0 / (targetFrameRate > 0 ? targetFrameRate : kHeadlessDefaultFrameRate);
}

int RunApp(const AppOptions& options, const GameSetup& setup) {
    if (options.dataDir) {
        engine::SetDataFolder(*options.dataDir);
    }
    engine::EnableCrashReporter();

    const std::uint64_t seed = ChooseSeed(options);
    engine::Random::Seed(seed);
    engine::LogLine(engine::LogSeverity::Info, "APP: random seed " + std::to_string(seed));

    gQuitSignalled.store(false);
    auto previousInt = std::signal(SIGINT, OnQuitSignal);
    auto previousTerm = std::signal(SIGTERM, OnQuitSignal);

    int status = 0;
    {
        engine::Runtime runtime;
        if (setup.build) {
            setup.build(runtime);
        }
        const StopRule stop{options};
        if (options.headless) {
            RunHeadless(runtime, stop, setup);
        } else {
            status = RunWindowed(runtime, stop);
        }
        // Leaving goes through the pause path, so whatever saves on pause saves now.
        runtime.SetApplicationPaused(true);
        runtime.Shutdown();
    }

    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    return status;
}
