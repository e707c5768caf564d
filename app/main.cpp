// fireworks: the game. `fireworks --help` lists the flags.

#include <iostream>

#include "app/app_host.h"
#include "app/app_options.h"
#include "app/game_setup.h"

// A bad command line ends with status 2 and a message on stderr, even if help was asked for too;
// otherwise the status is 0 for help or RunApp's result.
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
    return RunApp(parsed.options, MakeGameSetup(parsed.options));
}
