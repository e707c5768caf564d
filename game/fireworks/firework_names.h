#pragma once
// Template launchers are named "emitter_" + the firework's name.

#include <string>
#include <string_view>

class FireworkNames {
public:
    static constexpr std::string_view kEmitterPrefix = "emitter_";

    // The name with every "emitter_" removed ("emitter_Peony" -> "Peony").
    static std::string BareName(std::string_view nameID);
    // "emitter_" + name.
    static std::string TemplateName(std::string_view fireName);
};
