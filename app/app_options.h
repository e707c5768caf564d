#pragma once
// The game's command-line options.
//
//   const AppOptionsParse parsed = ParseAppOptions(argc, argv);
//   if (!parsed.ok()) { std::cerr << "fireworks: " << parsed.error << "\n"; return 2; }
//   if (parsed.options.help) { std::cout << AppUsage("fireworks"); return 0; }
//
// Flags are "--name value" or "--name=value". Each flag is one row of AppFlags(); to add one, add
// a field to AppOptions and a row built with one of the *Flag helpers below.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct AppOptions {
    bool headless = false;                      // --headless: no window, fixed time step
    std::optional<std::int64_t> frames;         // --frames N: stop after N frames
    std::optional<double> seconds;              // --seconds S: stop after S seconds of game time
    std::optional<std::string> dataDir;         // --data-dir DIR: the persistent data folder
    std::optional<std::uint64_t> seed;          // --seed N: seed of every random draw
    std::optional<std::string> screenshotPath;  // --screenshot PATH: the last frame as a PNG
    bool noNative = false;                      // --no-native: the bare base bridge, no native side
    bool demoWindow = false;                    // --demo-window: open the demo window over the scene
    bool help = false;                          // --help: print the usage and stop
};

// One flag: its name ("--frames"), the name of its value in the usage ("N"; empty for a switch),
// its line of help, and how its value is stored. `apply` returns an error text (without the flag's
// name), or nothing when the value was taken.
struct FlagDescriptor {
    std::string_view name;
    std::string_view valueName;
    std::string_view help;
    std::function<std::optional<std::string>(AppOptions&, std::string_view value)> apply;
};

// A switch that sets a bool to true.
FlagDescriptor SwitchFlag(std::string_view name, std::string_view help, bool AppOptions::*field);
// A whole number from `min` to `max`.
FlagDescriptor IntegerFlag(std::string_view name, std::string_view valueName, std::string_view help,
                           std::optional<std::int64_t> AppOptions::*field, std::int64_t min,
                           std::int64_t max);
FlagDescriptor UnsignedFlag(std::string_view name, std::string_view valueName, std::string_view help,
                            std::optional<std::uint64_t> AppOptions::*field);
// A finite number ("." as decimal point) not below `min`.
FlagDescriptor RealFlag(std::string_view name, std::string_view valueName, std::string_view help,
                        std::optional<double> AppOptions::*field, double min);
// A non-empty text.
FlagDescriptor TextFlag(std::string_view name, std::string_view valueName, std::string_view help,
                        std::optional<std::string> AppOptions::*field);

// Every flag the game knows, in the order the usage lists them.
const std::vector<FlagDescriptor>& AppFlags();

struct AppOptionsParse {
    AppOptions options;
    std::string error;  // one line; empty when the arguments were fine
    bool ok() const { return error.empty(); }
};

// Parses the arguments (without the program name). Stops at the first error, or at --help. A flag
// given twice keeps its last value.
AppOptionsParse ParseAppOptions(std::span<const std::string_view> arguments);
AppOptionsParse ParseAppOptions(int argc, const char* const* argv);

// The usage text: one line per flag, ending with a newline.
std::string AppUsage(std::string_view program);
