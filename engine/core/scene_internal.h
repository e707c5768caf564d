#pragma once
// Helpers shared by the scene's implementation files; not part of the public API.
//
// Main thread only.

#include <exception>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"

namespace engine::detail {

// Runs one lifecycle step of a component. What escapes it is logged and swallowed, as a faulty
// component must not take the frame (or the rest of an activation) down with it.
template <class Step>
void Guarded(Component& c, const char* stepName, Step&& step) {
    const Handle<Component> handle(&c);
    try {
        step();
    } catch (const std::exception& e) {
        const Component* alive = handle.Get();
        LogLine(LogSeverity::Error, std::string("CORE: ") + stepName + " of a component on '" +
                                        (alive != nullptr ? alive->name() : std::string("(destroyed)")) +
                                        "' threw: " + e.what());
    } catch (...) {
        const Component* alive = handle.Get();
        LogLine(LogSeverity::Error, std::string("CORE: ") + stepName + " of a component on '" +
                                        (alive != nullptr ? alive->name() : std::string("(destroyed)")) +
                                        "' threw a non-standard exception");
    }
}

// The readable name of a component's class, for log lines.
std::string TypeName(const Component& c);

}  // namespace engine::detail
