#pragma once
// Shaders by the names the game uses ("Sprites/Default", "Game/Blur"), loaded from files under a root
// folder (the game's assets/Shaders):
//
//   <root>/<name>.shader   a JSON description, for example
//     {
//       "queue": 3000,
//       "keywords": ["UI_CLIP_RECT"],
//       "properties": { "_Color": [1, 1, 1, 1], "_MainTex": "white", "_Amount": 0.5 },
//       "passes": [ { "vertex": "Sprites/Sprite.vert", "fragment": "Sprites/Default.frag",
//                     "blend": "alpha", "zTest": "always", "zWrite": false, "cull": "off" } ]
//     }
//
// Pass sources are paths relative to the root. "blend" is none | alpha | additive | premultiplied
// (default none); "zTest" never | less | equal | lequal | greater | notequal | gequal | always (default
// lequal); "zWrite" true | false (default true); "cull" off | back | front (default back). Property
// defaults: a number is a float, an array of up to 4 numbers a vector, of 16 a matrix (column by
// column), "white" or "black" a texture.
//
// GL objects: only on the thread that owns the device (the main thread).

#include "engine/gfx/shader.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Graphics;

class ShaderLibrary {
public:
    ShaderLibrary(Graphics& graphics, std::filesystem::path root);

    // The shader of that name, loaded and compiled on the first request and shared afterwards. A name
    // that is not a shader file under the root (or a file that does not parse or compile) logs one line
    // and gives null; the caller falls back. Names are slash-separated and may not leave the root.
    std::shared_ptr<Shader> Find(std::string_view name);

    const std::filesystem::path& Root() const { return mRoot; }

private:
    std::shared_ptr<Shader> Load(const std::string& name);

    Graphics& mGraphics;
    std::filesystem::path mRoot;
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> mShaders;
};

}  // namespace engine
