#pragma once
// Fixed-function state of one shader pass: blending, depth test and write, face culling.

namespace engine {

enum class BlendMode {
    None,           // replace the target
    Alpha,          // src * srcAlpha + dst * (1 - srcAlpha)
    Additive,       // src * srcAlpha + dst
    Premultiplied,  // src + dst * (1 - srcAlpha), for colours already multiplied by their alpha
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
