#include "app/game_setup.h"

#include "app/demo_window.h"
#include "game/boot/game_boot.h"
#include "game/scene/game_scene.h"
#include "game/ui/game_logic_listener.h"

GameSetup MakeGameSetup(const AppOptions& options) {
    GameSetup setup;
    setup.build = [simulatedNative = !options.noNative, headless = options.headless,
                   demoWindow = options.demoWindow](engine::Runtime& runtime) {
        LoadGameScene(runtime);
        // Before the boot: the data manager's game-ready step then makes the listener.
        GameLogicListener::InstallHooks();
        GameBootOptions game;
        game.assets = AssetRoot();
        game.simulatedNative = simulatedNative;
        game.lockstepLoading = headless;  // a headless run repeats frame for frame
        BuildGameScene(runtime, game);
        if (demoWindow) {
            ShowDemoWindow();
        }
    };
    return setup;
}
