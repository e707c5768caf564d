#pragma once
// What the scene singletons need to know about the running engine.

#include <cstdint>

namespace engine {
class Scene;
}

namespace singleton_detail {

// The scene of the current runtime, or null when no runtime is current.
engine::Scene* CurrentScene();

// A number that names the current runtime (one run of the game) and is never reused within the
// process; 0 when no runtime is current. Main thread only.
std::uint64_t CurrentRunId();

}  // namespace singleton_detail
