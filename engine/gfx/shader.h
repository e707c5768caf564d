#pragma once
// A shader: one or more passes, each a vertex + fragment program with its render state, compiled per
// set of enabled keywords (a variant) on first use and cached.
//
// Sources are GLSL ES 3.00 bodies without a #version line; the right one for the context (330 core on
// the desktop, 300 es on GLES) is prepended, followed by "#define <KEYWORD> 1" for each enabled keyword.
// Vertex inputs are a_Position (vec3), a_TexCoord (vec2) and a_Color (vec4). Graphics supplies the
// uniforms u_MatrixV, u_MatrixP and u_MatrixVP (the drawing camera's view, projection and their
// product), u_Viewport (the viewport's x, y, width and height in pixels of the target, so
// (gl_FragCoord.xy - u_Viewport.xy) / u_Viewport.zw is the position in viewport units), and
// <texture>_TexelSize for any sampler <texture> that nothing sets; every other uniform comes from the
// draw's property block, its texture (_MainTex), its material, Graphics' globals or the shader's
// declared default, in that order.
//
// GL objects: only on the thread that owns the device (the main thread).

#include "engine/gfx/gpu_resource.h"
#include "engine/gfx/property_sheet.h"
#include "engine/gfx/render_state.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class ShaderProgram;

struct ShaderPassDesc {
    std::string vertexSource;
    std::string fragmentSource;
    RenderState state;
};

struct ShaderDesc {
    std::string name;
    int renderQueue = 2000;  // opaque geometry; transparent is above 2500 (sprites and UI use 3000)
    std::vector<std::string> keywords;       // the keywords that select variants; at most 64
    PropertySheet defaults;                  // textures here may be null: "white" or "black" below
    std::vector<std::string> blackTextures;  // texture properties whose default is black, not white
    std::vector<ShaderPassDesc> passes;
};

class Shader final : public GpuResource {
public:
    // Compiles the variant without keywords of every pass, so a shader that does not build is refused
    // here rather than at its first draw. Logs the compiler's message and returns null on failure.
    static std::shared_ptr<Shader> Create(Graphics& graphics, ShaderDesc desc);
    ~Shader() override;

    const std::string& Name() const { return mDesc.name; }
    int PassCount() const { return static_cast<int>(mDesc.passes.size()); }
    const RenderState& PassState(int pass) const {
        return mDesc.passes.at(static_cast<std::size_t>(pass)).state;
    }
    int RenderQueue() const { return mDesc.renderQueue; }
    std::span<const std::string> Keywords() const { return mDesc.keywords; }
    // The bit of a declared keyword in a keyword mask, or -1 when the shader does not declare it.
    int KeywordIndex(std::string_view keyword) const;
    const PropertySheet& Defaults() const { return mDesc.defaults; }
    bool DefaultsToBlack(PropertyId texture) const;

    // The program of a pass for a keyword mask, compiled on first use. Null when it does not compile (the
    // message is logged once) or when the owning Graphics is gone. For engine/gfx.
    ShaderProgram* Program(int pass, std::uint64_t keywordMask);

    // Number of compiled programs (all passes, all variants), for tests and statistics.
    int ProgramCount() const;

private:
    Shader(Graphics& graphics, ShaderDesc desc);
    void ReleaseGpu() override;
    std::string VariantLabel(std::uint64_t keywordMask) const;

    ShaderDesc mDesc;
    std::vector<PropertyId> mBlackTextures;
    struct Variant {
        std::vector<std::unique_ptr<ShaderProgram>> programs;  // per pass; null until built or when it failed
        std::vector<bool> tried;
    };
    std::unordered_map<std::uint64_t, Variant> mVariants;  // by keyword mask
};

}  // namespace engine
