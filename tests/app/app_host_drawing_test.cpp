// What the app host draws: nothing (and no GL at all) in a plain headless run, and the last frame at
// the design size when a headless run takes a screenshot.

#include "app/app_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/gfx/image.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"

namespace {

// Gives each test fresh headless options with a fixed seed and a data folder under the test temp
// directory. The tests then choose the frame count and, where needed, a screenshot path.
class AppHostDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        options.headless = true;
        options.dataDir =
            (std::filesystem::path(::testing::TempDir()) / "fireworks_app_host_drawing").string();
        options.seed = 7;
    }
    AppOptions options;
};

TEST_F(AppHostDrawing, HeadlessWithoutAScreenshotUsesNoGl) {
    options.frames = 2;
    GameSetup setup;
    // Starts as true so that the test also fails when the build callback is never run.
    bool attached = true;
    setup.build = [&](engine::Runtime& runtime) {
        attached = engine::Rendering::Of(runtime).graphics() != nullptr;
    };
    EXPECT_EQ(RunApp(options, setup), 0);
    EXPECT_FALSE(attached);
}

// Paints the screen a colour that tells the frame: red = 40 * frame number.
class FrameColour : public engine::Component {
protected:
    // The camera is looked up on every update, and the colour follows the runtime's frame count:
    // frame 1 gives red 40, frame 2 gives 80, frame 3 gives 120.
    void Update() override {
        const auto frame = gameObject()->scene().runtime().time().frameCount();
        if (auto* camera = GetComponent<engine::Camera>()) {
            camera->SetBackgroundColor({static_cast<float>(frame) * 40.0f / 255.0f, 0.0f, 1.0f, 1.0f});
        }
    }
};

TEST_F(AppHostDrawing, HeadlessScreenshotIsTheLastFrameAtTheDesignSize) {
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / "app_host_screenshot.png";
    // A picture left by an earlier run would otherwise pass for this run's result and would defeat
    // the check for a missing file below.
    std::filesystem::remove(path);
    options.frames = 3;
    options.screenshotPath = path.string();
    GameSetup setup;
    setup.build = [](engine::Runtime&) {
        engine::GameObject* object = engine::GameObject::Create("camera");
        object->AddComponent<engine::Camera>();
        object->AddComponent<FrameColour>();
    };
    const int status = RunApp(options, setup);
    // Status 1 without a file is taken as a machine that cannot draw, and skips the test. A
    // failing run that did leave a file goes on and fails at the status check.
    if (status == 1 && !std::filesystem::exists(path)) {
        GTEST_SKIP() << "no headless GL device";
    }
    EXPECT_EQ(status, 0);
    const auto picture = engine::Image::LoadPng(path);
    // Asserted, not just expected, because the lines below dereference the picture.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 1080);
    EXPECT_EQ(picture->Height(), 1920);
    // The centre pixel proves which frame was saved: red 120 is 3 * 40, while a picture of the
    // second frame would show 80. Blue and alpha come from the constant 1.0.
    EXPECT_EQ(picture->At(540, 960), (engine::Color32{120, 0, 255, 255}));
    std::filesystem::remove(path);
}

TEST_F(AppHostDrawing, AScreenshotThatCannotBeWrittenFailsTheRun) {
    std::vector<std::string> lines;
    // Declared after lines, so the sink is destroyed first and never writes to a dead vector.
    engine::ScopedLogSink sink{[&](engine::LogSeverity, std::string_view line) { lines.emplace_back(line); }};
    options.frames = 1;
    options.screenshotPath = "/nonexistent-folder/shot.png";
    GameSetup setup;
    setup.build = [](engine::Runtime&) {
        engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    };
    EXPECT_EQ(RunApp(options, setup), 1);
    // Either message is accepted, because a machine without a GL device fails before it gets as
    // far as writing the file. Both cases must end with status 1.
    const bool explained = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("cannot write PNG") != std::string::npos ||
               line.find("no headless GL device") != std::string::npos;
    });
    EXPECT_TRUE(explained);
}

}  // namespace
