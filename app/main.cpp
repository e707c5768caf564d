// fireworks: the game. `fireworks --help` lists the flags.

#include <iostream>

#include "app/app_host.h"
#include "app/app_options.h"
#include "app/demo_scene.h"
#include "app/demo_window.h"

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
    setup.build = [demoWindow = parsed.options.demoWindow](engine::Runtime& runtime) {
        BuildDemoScene(runtime, AssetRoot());
        if (demoWindow) {
            ShowDemoWindow();
        }
    };
    return RunApp(parsed.options, setup);
}
