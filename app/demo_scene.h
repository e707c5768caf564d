#pragma once
// The demo scene the app shows until the game's own scene exists: the night sky, six destroyable clouds
// over it, the sea mirroring them and bloom on the camera. Over its first frames a few bursts burn holes
// into the clouds (each spot is hit three times, which burns through), so
//
//   fireworks --headless --frames 120 --screenshot out.png
//
// shows clouds with holes, their reflection and the bloom. Textures and shaders come from `assets`.
// Works without a device too (the clouds then keep only their cell grids).

#include <filesystem>

namespace engine {
class Runtime;
}  // namespace engine

void BuildDemoScene(engine::Runtime& runtime, const std::filesystem::path& assets);
