/*
 * Converts between a firework's plain name and its launcher template's name.
 */
#include "game/fireworks/firework_names.h"

std::string FireworkNames::BareName(std::string_view nameID) {
    std::string out;
    out.reserve(nameID.size());
    std::size_t from = 0;
    // Copies the text between prefixes and resumes after each one: "emitter_a_emitter_b" gives
    // "a_b". A name without the prefix comes back unchanged.
    for (std::size_t at = nameID.find(kEmitterPrefix); at != std::string_view::npos;
         at = nameID.find(kEmitterPrefix, from)) {
        out.append(nameID.substr(from, at - from));
        from = at + kEmitterPrefix.size();
    }
    out.append(nameID.substr(from));
    return out;
}

std::string FireworkNames::TemplateName(std::string_view fireName) {
    std::string out(kEmitterPrefix);
    out.append(fireName);
    return out;
}
