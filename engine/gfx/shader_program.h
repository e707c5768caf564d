#pragma once
// Internal to engine/gfx: one linked GL program (a pass of a shader variant) with its uniforms looked
// up once at link time and the last value sent to each, so a draw only uploads what changed.
//
// GL objects: only on the thread that owns the device (the main thread).

#include "engine/gfx/gl.h"
#include "engine/gfx/property_sheet.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GraphicsImpl;

enum class UniformKind { Float, Int, Vec2, Vec3, Vec4, Mat4, Sampler };

struct UniformSlot {
    PropertyId id{};
    GLint location = -1;
    UniformKind kind = UniformKind::Float;
    int unit = -1;  // samplers: the texture unit assigned at link time
    // For a vec4 named "<texture>_TexelSize": the texture whose size it receives when nothing sets it.
    std::optional<PropertyId> texelSizeOf;
    // What the program holds, starting from the zeros GL gives every uniform at link time (samplers keep
    // their unit; the texture bound to it is tracked by the state cache).
    glm::mat4 lastMatrix{0.0f};
    glm::vec4 lastVector{0.0f};
};

class ShaderProgram {
public:
    // Compiles and links; on failure returns null and puts the compiler's or linker's message in error.
    static std::unique_ptr<ShaderProgram> Build(GraphicsImpl& graphics, const std::string& vertexSource,
                                                const std::string& fragmentSource, std::string& error);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Deletes the GL program; safe to call twice. The destructor calls it while the graphics is alive.
    void Release();

    GLuint Name() const { return mName; }
    std::vector<UniformSlot>& Slots() { return mSlots; }

    // The camera values Graphics supplies, and what the program holds of them.
    GLint matrixV = -1;
    GLint matrixP = -1;
    GLint matrixVP = -1;
    GLint viewport = -1;
    glm::vec4 sentViewport{0.0f};
    glm::mat4 sentView{0.0f};
    glm::mat4 sentProjection{0.0f};
    glm::mat4 sentViewProjection{0.0f};

private:
    ShaderProgram(GraphicsImpl& graphics, GLuint name) : mGraphics(&graphics), mName(name) {}
    void ReadUniforms();
    // The location field of a uniform Graphics supplies itself, or null for a material property.
    GLint* BuiltIn(const std::string& name);

    GraphicsImpl* mGraphics;
    GLuint mName;
    std::vector<UniformSlot> mSlots;
};

}  // namespace engine
