/*
 * Turns command-line arguments into an AppOptions by way of a table of flags, and builds the usage
 * text from that same table. Each row holds a callable that parses one value and writes one
 * AppOptions field through a pointer to member. The parser finds the row by name, takes the value
 * from after "=" or from the next argument, and hands it to that callable. Failures travel back as
 * text: the row describes the bad value, the parser puts the flag's name in front, and a non-empty
 * error ends the parse.
 */
#include "app/app_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Succeeds only if the number uses up the whole text, so "12x", " 12" and an empty text fail. A
// number too large for the type fails too, and a minus sign is taken only by signed types.
template <class Number>
bool ParseWhole(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

}  // namespace

// The empty value name marks the row as a switch: the parser then refuses "=value" and leaves the
// next argument alone, so the callable can ignore its text.
FlagDescriptor SwitchFlag(std::string_view name, std::string_view help, bool AppOptions::*field) {
    return {name, {}, help, [field](AppOptions& options, std::string_view) -> std::optional<std::string> {
                options.*field = true;
                return std::nullopt;
            }};
}

FlagDescriptor IntegerFlag(std::string_view name, std::string_view valueName, std::string_view help,
                           std::optional<std::int64_t> AppOptions::*field, std::int64_t min,
                           std::int64_t max) {
    return {name, valueName, help,
            [field, min, max](AppOptions& options, std::string_view text) -> std::optional<std::string> {
                std::int64_t value = 0;
                // The bounds are tested only after a successful parse. With a minimum of 0, "-1"
                // parses and then fails the range.
                if (!ParseWhole(text, value) || value < min || value > max) {
                    return Quoted(text) + " is not a whole number from " + std::to_string(min) + " to " +
                           std::to_string(max);
                }
                options.*field = value;
                return std::nullopt;
            }};
}

// Takes no bounds because the type is the range: "-1" and 18446744073709551616 both fail in the
// parse itself.
FlagDescriptor UnsignedFlag(std::string_view name, std::string_view valueName, std::string_view help,
                            std::optional<std::uint64_t> AppOptions::*field) {
    return {name, valueName, help,
            [field](AppOptions& options, std::string_view text) -> std::optional<std::string> {
                std::uint64_t value = 0;
                if (!ParseWhole(text, value)) {
                    return Quoted(text) + " is not a whole number from 0 to " +
                           std::to_string(std::numeric_limits<std::uint64_t>::max());
                }
                options.*field = value;
                return std::nullopt;
            }};
}

FlagDescriptor RealFlag(std::string_view name, std::string_view valueName, std::string_view help,
                        std::optional<double> AppOptions::*field, double min) {
    return {
        name, valueName, help,
        [field, min](AppOptions& options, std::string_view text) -> std::optional<std::string> {
            double value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
            // from_chars also accepts "inf" and "nan". NaN would slip past the minimum, since
            // comparing it gives false, hence the finite check.
            if (error != std::errc() || stop != end || !std::isfinite(value) || value < min) {
                // to_string writes six decimals, so the tail is trimmed for the message: 0 goes
                // "0.000000", "0.", "0", while 2.5 ends as "2.5". The point stops the trimming, so
                // 10 keeps its own zero.
                std::string bound = std::to_string(min);
                bound.erase(bound.find_last_not_of('0') + 1);
                if (bound.back() == '.') {
                    bound.pop_back();
                }
                return Quoted(text) + " is not a number of at least " + bound + " (use \".\" for decimals)";
            }
            options.*field = value;
            return std::nullopt;
        }};
}

FlagDescriptor TextFlag(std::string_view name, std::string_view valueName, std::string_view help,
                        std::optional<std::string> AppOptions::*field) {
    return {name, valueName, help,
            [field](AppOptions& options, std::string_view text) -> std::optional<std::string> {
                options.*field = std::string(text);
                return std::nullopt;
            }};
}

const std::vector<FlagDescriptor>& AppFlags() {
    // Built once, on the first call. The rows' string views point at literals, which live as long
    // as the program.
    static const std::vector<FlagDescriptor> flags = {
        SwitchFlag("--headless", "run the same game loop without a window, at a fixed step",
                   &AppOptions::headless),
        IntegerFlag("--frames", "N", "stop after N frames", &AppOptions::frames, 0,
                    std::numeric_limits<std::int64_t>::max()),
        RealFlag("--seconds", "S", "stop after S seconds of game time", &AppOptions::seconds, 0.0),
        TextFlag("--data-dir", "DIR",
                 "keep the save, settings and logs in DIR (default $XDG_DATA_HOME/fireworks or "
                 "~/.local/share/fireworks)",
                 &AppOptions::dataDir),
        UnsignedFlag("--seed", "N", "seed every random draw, so a headless run repeats exactly",
                     &AppOptions::seed),
        TextFlag("--screenshot", "PATH", "write the last frame as a PNG", &AppOptions::screenshotPath),
        SwitchFlag("--no-native",
                   "run without a native side: no simulated ads, analytics, push, rating or e-mail",
                   &AppOptions::noNative),
        SwitchFlag("--demo-window", "open the demo window over the scene", &AppOptions::demoWindow),
        SwitchFlag("--help", "list every flag", &AppOptions::help),
    };
    return flags;
}

AppOptionsParse ParseAppOptions(std::span<const std::string_view> arguments) {
    AppOptionsParse result;
    const auto& flags = AppFlags();
    // Since help ends the loop, "--help --bogus" parses without error, while "--bogus --help"
    // reports the unknown flag.
    for (std::size_t i = 0; i < arguments.size() && result.ok() && !result.options.help; ++i) {
        const std::string_view argument = arguments[i];
        if (argument.rfind("--", 0) != 0) {
            result.error =
                "unexpected argument " + Quoted(argument) + " (flags start with \"--\"; see --help)";
            break;
        }
        // Only the first "=" splits, so "--data-dir=a=b" yields "a=b". Without one, substr takes
        // the whole argument as the name.
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const auto flag =
            std::find_if(flags.begin(), flags.end(), [&](const auto& f) { return f.name == name; });
        if (flag == flags.end()) {
            result.error = "unknown flag " + Quoted(name) + " (see --help)";
            break;
        }

        std::string_view value;
        if (flag->valueName.empty()) {
            if (equals != std::string_view::npos) {
                result.error = std::string(name) + " takes no value";
                break;
            }
        } else if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) != 0) {
            // Advancing i consumes the value, so the loop does not read it as a flag. A value that
            // itself starts with "--" must be given in the "=" form.
            value = arguments[++i];
        } else {
            result.error = std::string(name) + " needs a value " + std::string(flag->valueName);
            break;
        }
        // Catches "--data-dir=" and an empty next argument, which a text row would otherwise store
        // as it is.
        if (!flag->valueName.empty() && value.empty()) {
            result.error =
                std::string(name) + " needs a value " + std::string(flag->valueName) + ", not an empty one";
            break;
        }
        if (auto error = flag->apply(result.options, value)) {
            result.error = std::string(name) + ": " + *error;
        }
    }
    return result;
}

// The views point into argv, but text options and error messages are copied into strings, so the
// result does not depend on it.
AppOptionsParse ParseAppOptions(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return ParseAppOptions(arguments);
}

std::string AppUsage(std::string_view program) {
    std::size_t width = 0;
    for (const auto& flag : AppFlags()) {
        // The extra 1 is the space between name and value: "--screenshot PATH" is 12 + 1 + 4 = 17,
        // the widest row.
        width = std::max(width, flag.name.size() + (flag.valueName.empty() ? 0 : flag.valueName.size() + 1));
    }
    std::string usage = "Usage: " + std::string(program) + " [flags]\n";
    for (const auto& flag : AppFlags()) {
        std::string left = std::string(flag.name);
        if (!flag.valueName.empty()) {
            left += " " + std::string(flag.valueName);
        }
        // Must measure a row as the width pass does, or the unsigned subtraction could wrap.
        // "--frames N" has 10 characters and gets 17 - 10 + 2 = 9 spaces.
        usage += "  " + left + std::string(width - left.size() + 2, ' ') + std::string(flag.help) + "\n";
    }
    return usage;
}
