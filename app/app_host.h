#pragma once
// The app host: runs the engine's frame loop in a desktop window or headless.
//
//   return RunApp(options, [](engine::Runtime& runtime) { /* build the game's scene */ });
//
// Windowed: opens the game window (SDL2 + GL 3.3) and draws into it, feeds its events to the engine
// each frame, measures frame times on the wall clock and holds the runtime's target frame rate when
// vsync is off.
// Headless: no window and no events of its own; every frame is exactly 1 / targetFrameRate seconds
// long (1/60 while no target is set), so a run with the same --seed repeats exactly. It draws only when
// --screenshot is given, then on an EGL surfaceless device at 1080 x 1920; otherwise no GL is used.
// Drawing goes through engine::Rendering, attached to the device and the shaders under AssetRoot()
// before `build` runs (without drawing it is attached to nothing). --screenshot PATH writes the last
// frame drawn as a PNG: headless when the run ends, however it ended; in a window on the frame where
// --frames or --seconds is reached (a window closed earlier leaves no screenshot, with a log line).
// Both stop on --frames N, on --seconds S of the runtime's unscaled time, on a quit request (window
// closed, SIGINT/SIGTERM), and end through the application-pause path (every component gets
// OnApplicationPause(true), so the game saves) before the runtime shuts down.
//
// Returns the process exit status: 0 for a clean run, 1 when the window (or the headless device a
// screenshot needs) cannot be made or the screenshot cannot be written.

#include <filesystem>
#include <functional>

#include "app/app_options.h"

namespace engine {
class Runtime;
class HeadlessEventSource;
}  // namespace engine

struct GameSetup {
    // Builds the game's scene; called once before the first frame.
    std::function<void(engine::Runtime&)> build;
    // Headless runs only: called before each frame, to inject scripted events (touches, keys).
    std::function<void(engine::Runtime&, engine::HeadlessEventSource&)> script;
};

int RunApp(const AppOptions& options, const GameSetup& setup);

// The folder everything the game loads by path lives in (textures, shaders, tables).
std::filesystem::path AssetRoot();

// The length of the next headless frame for a target frame rate (-1 or 0: none set).
double HeadlessFrameSeconds(int targetFrameRate);
