#pragma once
// Fixed-function state of one shader pass: blending, depth test and write, face culling.
//
// Plain values and pure functions: any thread.

namespace engine {

enum class BlendMode {
    None,  // replace the target
    // Colour on the left, alpha on the right of each line.
    Alpha,          // src * srcAlpha + dst * (1 - srcAlpha); srcAlpha + dstAlpha * (1 - srcAlpha)
    Additive,       // src * srcAlpha + dst; dstAlpha unchanged
    Premultiplied,  // src + dst * (1 - srcAlpha), for colours already multiplied by their alpha; alike
};

enum class CompareFunction { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

enum class CullMode { Off, Back, Front };

struct RenderState {
    BlendMode blend = BlendMode::None;
    CompareFunction depthTest = CompareFunction::LessEqual;
    bool depthWrite = true;
    CullMode cull = CullMode::Back;

    friend bool operator==(const RenderState&, const RenderState&) = default;
};

}  // namespace engine
