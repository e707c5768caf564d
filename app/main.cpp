// fireworks: the game. `fireworks --help` lists the flags.

#include <iostream>

#include "app/app_host.h"
#include "app/app_options.h"
#include "app/demo_scene.h"
#include "app/demo_window.h"
#include "game/boot/game_boot.h"

int main(int argc, char** argv) {
    const AppOptionsParse parsed = ParseAppOptions(argc, argv);
    if (!parsed.ok()) {
        std::cerr << "fireworks: " << parsed.error << "\n"
                  << "Try 'fireworks --help'.\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << AppUsage("fireworks");
        return 0;
    }
    GameSetup setup;
    const bool simulatedNative = !parsed.options.noNative;
    const bool headless = parsed.options.headless;
    setup.build = [simulatedNative, headless,
                   demoWindow = parsed.options.demoWindow](engine::Runtime& runtime) {
        BuildDemoScene(runtime, AssetRoot());
        // The game's objects draw nothing of their own: the demo's sky, clouds and sea stay under them.
        GameBootOptions game;
        game.assets = AssetRoot();
        game.simulatedNative = simulatedNative;
        game.lockstepLoading = headless;  // a headless run repeats frame for frame
        BuildGameScene(runtime, game);
        if (demoWindow) {
            ShowDemoWindow();
        }
    };
    return RunApp(parsed.options, setup);
}
