#include "app/app_host.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/crash/crash_reporter.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/shader_library.h"
#include "engine/input/input.h"
#include "engine/platform/event_source.h"
#include "engine/platform/window.h"
#include "engine/render/rendering.h"
#include "engine/storage/data_folder.h"

namespace {

constexpr int kHeadlessDefaultFrameRate = 60;
// The headless screen: the game's portrait design size.
constexpr int kHeadlessWidth = 1080;
constexpr int kHeadlessHeight = 1920;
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

void RunWindowed(engine::Runtime& runtime, engine::Window& window, const StopRule& stop) {
    const engine::PixelSize drawable = window.DrawableSize();
    engine::Input::Of(runtime).SetScreenSize(drawable.width, drawable.height);
    engine::SdlEventSource source(&window);

    using Clock = std::chrono::steady_clock;
    Clock::time_point lastFrame = Clock::now();
    int appliedVsync = -1;
    // The Draw phase presents the frame (the window's buffer swap); here only the pacing remains.
    RunLoop(
        runtime, source, stop, {},
        [&] {
            const Clock::time_point now = Clock::now();
            const double seconds = std::chrono::duration<double>(now - lastFrame).count();
            lastFrame = now;
            return seconds < kLongestFrameSeconds ? seconds : kLongestFrameSeconds;
        },
        [&] {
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
}

// The GL device and the shader folder the scene draws with, when the run draws at all.
struct Display {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> graphics;
    std::unique_ptr<engine::ShaderLibrary> shaders;
};

std::unique_ptr<engine::Graphics> GraphicsForWindow(engine::Window& window) {
    engine::PlatformContext context;
    context.makeCurrent = [&window] { return window.MakeCurrent(); };
    context.swapBuffers = [&window] { window.SwapBuffers(); };
    context.drawableSize = [&window] {
        const engine::PixelSize size = window.DrawableSize();
        return glm::ivec2(size.width, size.height);
    };
    return engine::Graphics::Create(std::move(context));
}

// A window's frame is gone once it is shown, so its screenshot is written from the Draw phase of the
// run's last frame, just before the frame is presented.
class WindowScreenshot {
public:
    WindowScreenshot(engine::Runtime& runtime, engine::Graphics& graphics, const StopRule& stop,
                     std::string path) {
        mSubscription = engine::Rendering::Of(runtime).onFrameRendered.Subscribe(
            [this, &runtime, &graphics, &stop, path = std::move(path)] {
                if (stop.Reached(runtime)) {
                    mWritten = graphics.WriteScreenshot(path);
                    mTried = true;
                }
            });
    }
    bool tried() const { return mTried; }
    bool written() const { return mWritten; }

private:
    engine::Subscription mSubscription;
    bool mTried = false;
    bool mWritten = false;
};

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

std::filesystem::path AssetRoot() {
    return std::filesystem::path(FW_SOURCE_DIR) / "assets";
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
        // Declared before the runtime, so the scene's textures are released while the device lives.
        Display display;
        if (!options.headless) {
            display.window = engine::Window::Open({}).window;
            if (display.window) {
                display.graphics = GraphicsForWindow(*display.window);
            }
            // Window::Open and Graphics::Create have logged why.
            status = display.graphics ? 0 : 1;
        } else if (options.screenshotPath) {
            // A headless run draws only to take its screenshot; otherwise it stays free of GL.
            display.graphics = engine::Graphics::CreateHeadless(kHeadlessWidth, kHeadlessHeight);
            if (!display.graphics) {
                engine::LogLine(engine::LogSeverity::Error,
                                "APP: no headless GL device, so no screenshot can be written");
                status = 1;
            }
        }
        if (display.graphics) {
            display.shaders =
                std::make_unique<engine::ShaderLibrary>(*display.graphics, AssetRoot() / "Shaders");
        }
        if (status == 0) {
            engine::Runtime runtime;
            engine::Rendering::Of(runtime).Attach(display.graphics.get(), display.shaders.get());
            if (setup.build) {
                setup.build(runtime);
            }
            const StopRule stop{options};
            if (options.headless) {
                RunHeadless(runtime, stop, setup);
                // The offscreen screen still holds the last frame drawn, however the run ended.
                if (options.screenshotPath && !display.graphics->WriteScreenshot(*options.screenshotPath)) {
                    status = 1;
                }
            } else {
                std::optional<WindowScreenshot> screenshot;
                if (options.screenshotPath) {
                    screenshot.emplace(runtime, *display.graphics, stop, *options.screenshotPath);
                }
                RunWindowed(runtime, *display.window, stop);
                if (screenshot && !screenshot->tried()) {
                    engine::LogLine(
                        engine::LogSeverity::Warning,
                        "APP: the window closed before the last frame; no screenshot was written");
                } else if (screenshot && !screenshot->written()) {
                    status = 1;
                }
            }
            // Leaving goes through the pause path, so whatever saves on pause saves now.
            runtime.SetApplicationPaused(true);
            runtime.Shutdown();
        }
    }

    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    return status;
}
