/*
 * Checks how the window size is chosen, how opening a window fails or succeeds, and the constants
 * that describe the build. The size test is pure arithmetic, while the two opening tests depend on
 * the environment: one takes the display away, the other is skipped when there is none. Failure is
 * reported twice, in the result and in the log, and both have to carry the same line.
 */
#include "engine/platform/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/platform_info.h"
#include "tests/engine/support/scoped_env.h"

namespace engine {
// Found by GoogleTest through argument-dependent lookup, which is why it has to live in the
// namespace of PixelSize.
void PrintTo(const PixelSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}
}  // namespace engine

namespace {

using engine::PixelSize;

TEST(Window, FitsThePortraitDesignOntoTheScreen) {
    struct Case {
        PixelSize usable;
        PixelSize expected;
    };
    // In the shrunk cases the window stays 64 below the usable height or 16 below the usable
    // width. 728 - 64 = 664 high gives 664 * 9 / 16 = 373.5, cut to 373; 500 - 16 = 484 wide gives
    // 860.4, cut to 860.
    const Case cases[] = {
        {{1920, 1040}, {540, 960}},  // fits as preferred
        {{0, 0}, {540, 960}},        // screen unknown
        {{1366, 728}, {373, 664}},   // shrunk to the height, 9:16 kept
        {{500, 2000}, {484, 860}},   // shrunk to the width
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::FitWindowSize({1080, 1920}, {540, 960}, c.usable), c.expected)
            << c.usable.width << "x" << c.usable.height;
    }
}

using testing_support::ScopedEnv;

TEST(Window, WithoutADisplayOpeningFailsWithOneLineNamingHeadless) {
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    // Cleared as well, because this variable can select an SDL driver that works without a
    // display, and opening would then succeed.
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    std::vector<std::string> lines;
    engine::ScopedLogSink capture(
        [&](engine::LogSeverity, std::string_view line) { lines.emplace_back(line); });

    const auto opened = engine::Window::Open({});
    EXPECT_EQ(opened.window, nullptr);
    // An ASSERT, because the lines below read the first entry.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("--headless"), std::string::npos) << lines[0];
    EXPECT_EQ(opened.error, lines[0]);
}

// Runs only where a display exists (for example under xvfb-run); the suite itself needs none.
TEST(Window, OpensAGlContextOnADisplay) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display";
    }
#if defined(FW_SANITIZE)
    GTEST_SKIP() << "the system's D-Bus and GL driver libraries leak at exit, which LeakSanitizer reports";
#endif
    auto opened = engine::Window::Open({});
    ASSERT_NE(opened.window, nullptr) << opened.error;
    const PixelSize drawable = opened.window->DrawableSize();
    EXPECT_GT(drawable.width, 0);
    EXPECT_GT(drawable.height, drawable.width) << "portrait";
    EXPECT_TRUE(opened.window->MakeCurrent());
    opened.window->SetVsync(false);
    opened.window->SwapBuffers();
    // The window is released while SDL's video subsystem is still up; SDL_Quit shuts that down.
    opened.window.reset();
    SDL_Quit();  // as the program does at exit; it also releases SDL's D-Bus connection
}

TEST(PlatformInfo, OnePlatformAndAThreePartVersion) {
    EXPECT_EQ(int(engine::IsAndroid()) + int(engine::IsIOS()) + int(engine::IsDesktop()), 1);
    EXPECT_TRUE(engine::IsDesktop());
    EXPECT_EQ(engine::kAppVersion, FW_PROJECT_VERSION) << "keep the constant in step with CMake";

    std::string_view rest = engine::kAppVersion;
    int parts = 0;
    while (!rest.empty()) {
        int value = -1;
        // Reads digits up to the first other character. For "1.2.3" that is 1, leaving ".2.3"; the
        // dot is then removed and the loop goes on with "2.3". A part without digits is an error
        // here.
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        ASSERT_EQ(error, std::errc()) << engine::kAppVersion;
        ++parts;
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
        if (!rest.empty()) {
            ASSERT_EQ(rest.front(), '.');
            rest.remove_prefix(1);
        }
    }
    EXPECT_EQ(parts, 3);
    EXPECT_EQ(engine::kAppIdentifier.find(' '), std::string_view::npos);
    EXPECT_EQ(std::count(engine::kAppIdentifier.begin(), engine::kAppIdentifier.end(), '.'), 2);
}

}  // namespace
