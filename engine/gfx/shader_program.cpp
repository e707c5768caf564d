/*
 * Compiles a vertex and a fragment source, links them into one GL program and records where its
 * uniforms live. Build drives the sequence: both stages, fixed attribute locations, link, then
 * ReadUniforms, which sorts the active uniforms into camera values held in the program's own
 * fields, slots for materials to fill, and those left alone. Binding and deletion go through or
 * are reported to the state cache, which has to agree with GL about the current program.
 */
#include "engine/gfx/shader_program.h"

#include "engine/core/log.h"
#include "engine/gfx/gl_state.h"
#include "engine/gfx/graphics_impl.h"

#include <string>
#include <string_view>

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL counts the terminating zero, so a 20-character message reports 21. With no message the
    // buffer still holds one zero, and the cut below yields an empty string.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
    // Keep the message on one log line.
    for (char& c : log) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return log;
}

// On success the caller owns the returned shader object. On failure the object is already deleted,
// error is filled, and the result is 0, which GL never uses for a real shader.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log belongs to the shader object, so it has to be read before the delete.
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " stage: " + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Maps a GL type to the kinds a material can set. Booleans share Int because glUniform1i sets
// both. For other types, such as mat3 or cube samplers, it returns false and leaves kind
// untouched.
bool KindOf(GLenum type, UniformKind& kind) {
    switch (type) {
        case GL_FLOAT:
            kind = UniformKind::Float;
            return true;
        case GL_INT:
        case GL_BOOL:
            kind = UniformKind::Int;
            return true;
        case GL_FLOAT_VEC2:
            kind = UniformKind::Vec2;
            return true;
        case GL_FLOAT_VEC3:
            kind = UniformKind::Vec3;
            return true;
        case GL_FLOAT_VEC4:
            kind = UniformKind::Vec4;
            return true;
        case GL_FLOAT_MAT4:
            kind = UniformKind::Mat4;
            return true;
        case GL_SAMPLER_2D:
            kind = UniformKind::Sampler;
            return true;
        default:
            return false;
    }
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(GraphicsImpl& graphics, const std::string& vertexSource,
                                                    const std::string& fragmentSource, std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) {
        return nullptr;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        // The vertex stage has already compiled and nothing else owns it yet, so it would leak
        // without this.
        glDeleteShader(vertex);
        return nullptr;
    }
    const GLuint name = glCreateProgram();
    glAttachShader(name, vertex);
    glAttachShader(name, fragment);
    // Attribute bindings take effect only at link time, so they must come before glLinkProgram.
    // Fixed locations let the same vertex layout serve every program; binding a name the shader
    // does not use is allowed.
    glBindAttribLocation(name, kPositionAttribute, "a_Position");
    glBindAttribLocation(name, kTexCoordAttribute, "a_TexCoord");
    glBindAttribLocation(name, kColorAttribute, "a_Color");
    glLinkProgram(name);
    // The program keeps what it needs; the stage objects can go now.
    glDetachShader(name, vertex);
    glDetachShader(name, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "link: " + InfoLog(name, true);
        glDeleteProgram(name);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<ShaderProgram> program(new ShaderProgram(graphics, name));
    program->ReadUniforms();
    return program;
}

ShaderProgram::~ShaderProgram() = default;

void ShaderProgram::Release() {
    if (mName == 0) {
        return;
    }
    // GL may give the same number to a later program, so the cache must forget it before it is
    // deleted. Clearing mName afterwards makes a second call return at the top.
    mGraphics->State().ForgetProgram(mName);
    glDeleteProgram(mName);
    mName = 0;
}

// Returns a pointer into this object so that ReadUniforms can store the location through it. These
// names never become slots. One the shader does not use keeps -1, a location GL silently ignores.
GLint* ShaderProgram::BuiltIn(const std::string& name) {
    if (name == "u_MatrixV") {
        return &matrixV;
    }
    if (name == "u_MatrixP") {
        return &matrixP;
    }
    if (name == "u_MatrixVP") {
        return &matrixVP;
    }
    if (name == "u_Viewport") {
        return &viewport;
    }
    return nullptr;
}

void ShaderProgram::ReadUniforms() {
    GLint count = 0;
    GLint longest = 0;
    glGetProgramiv(mName, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(mName, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::string buffer(static_cast<std::size_t>(longest > 0 ? longest : 1), '\0');
    // glUniform1i writes to the program in use, so this one must be current before the sampler
    // units are set below.
    mGraphics->State().UseProgram(mName);
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(mName, static_cast<GLuint>(i), longest, &length, &size, &type, buffer.data());
        std::string name(buffer.data(), static_cast<std::size_t>(length));
        const GLint location = glGetUniformLocation(mName, name.c_str());
        if (location < 0) {
            continue;  // a member of a uniform block: not ours to feed
        }
        if (GLint* builtIn = BuiltIn(name)) {
            *builtIn = location;
            continue;
        }
        UniformSlot slot;
        slot.location = location;
        // Besides testing the type, KindOf fills slot.kind, which the sampler and texel size steps
        // below depend on.
        if (size != 1 || !KindOf(type, slot.kind)) {
            LogLine(LogSeverity::Warning,
                    "GFX: uniform " + name +
                        " is an array or of a type materials cannot set; it keeps its default");
            continue;
        }
        slot.id = ShaderPropertyId(name);
        if (slot.kind == UniformKind::Sampler) {
            if (nextUnit >= GlState::kTextureUnits) {
                LogLine(LogSeverity::Warning, "GFX: sampler " + name + " left unbound: more than " +
                                                  std::to_string(GlState::kTextureUnits) + " textures");
                continue;
            }
            slot.unit = nextUnit++;
            // The unit is stored in the program itself, so it is sent once here and draws only
            // have to bind textures. Units count up from 0 and only samplers that get a slot use
            // one.
            glUniform1i(location, slot.unit);
        }
        constexpr std::string_view kTexelSize = "_TexelSize";
        // The name must be longer than the suffix so that a texture name remains:
        // "_MainTex_TexelSize" has 18 characters, and dropping 10 leaves "_MainTex".
        if (slot.kind == UniformKind::Vec4 && name.size() > kTexelSize.size() && name.ends_with(kTexelSize)) {
            slot.texelSizeOf =
                ShaderPropertyId(std::string_view(name).substr(0, name.size() - kTexelSize.size()));
        }
        mSlots.push_back(slot);
    }
}

}  // namespace engine
