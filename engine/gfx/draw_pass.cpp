// The part of GraphicsImpl every draw goes through: camera matrices, the pass's program and render
// state, and the uniform values of a material with its overrides. Also Blit, the simplest user of it.

#include "engine/gfx/graphics_impl.h"

#include "engine/core/log.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/shader_program.h"
#include "engine/gfx/texture.h"

#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <string>
#include <variant>

namespace engine {
namespace {

const PropertyId kMainTex = ShaderPropertyId("_MainTex");

// Uploads a matrix unless the program lacks the uniform (location below 0) or already holds this
// value. GL keeps uniforms per program, so sent must be the copy that belongs to the program in
// use.
void SendMatrix(GLint location, const glm::mat4& value, glm::mat4& sent, GraphicsStats& stats) {
    if (location >= 0 && value != sent) {
        glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
        sent = value;
        ++stats.uniformUploads;
    }
}

}  // namespace

// PreparePass sends these values, so the camera must be set before passes are prepared. With
// column vectors, projection * view applies the view first.
void GraphicsImpl::SetCamera(const glm::mat4& view, const glm::mat4& projection, const glm::ivec4& viewport) {
    mViewport = glm::vec4(viewport);
    mView = view;
    mProjection = projection;
    mViewProjection = projection * view;
}

// The nearest layer that holds the id wins: the draw's block, the material, the globals, then the
// shader's defaults. Returns null when none has it. The block may be null, the material may not.
const PropertyValue* GraphicsImpl::Lookup(PropertyId id, const Shader& shader,
                                          const DrawInputs& inputs) const {
    if (inputs.block != nullptr) {
        if (const PropertyValue* value = inputs.block->Find(id)) {
            return value;
        }
    }
    if (const PropertyValue* value = inputs.material->Properties().Find(id)) {
        return value;
    }
    if (const PropertyValue* value = mGlobals.Find(id)) {
        return value;
    }
    return shader.Defaults().Find(id);
}

// Finds the texture to bind for a property and falls back to the black or white one, so a sampler
// slot gets a texture even when nothing was set.
const Texture& GraphicsImpl::ResolveTexture(PropertyId id, const Shader& shader,
                                            const DrawInputs& inputs) const {
    // The draw's own texture stands between the block and the material (see shader.h).
    const bool blockSetsIt = inputs.block != nullptr && inputs.block->Has(id);
    const Texture* texture = nullptr;
    if (!blockSetsIt && id == kMainTex && inputs.mainTexture != nullptr) {
        texture = inputs.mainTexture;
    } else if (const PropertyValue* value = Lookup(id, shader, inputs)) {
        // Lookup stops at the first layer with a value. If that value is a null pointer or not a
        // texture, lower layers are not tried and the fallback below is used.
        if (const auto* held = std::get_if<std::shared_ptr<const Texture>>(value)) {
            texture = held->get();
        }
    }
    if (texture == nullptr || !Owns(*texture)) {
        return shader.DefaultsToBlack(id) ? *mBlack : *mWhite;
    }
    return *texture;
}

// Fills the program's slots from the layered properties. The program must already be current,
// because glUniform calls write to the current one. Each slot remembers its last value, so
// repeated values are not uploaded again.
void GraphicsImpl::ApplyUniforms(ShaderProgram& program, const Shader& shader, const DrawInputs& inputs) {
    for (UniformSlot& slot : program.Slots()) {
        if (slot.kind == UniformKind::Sampler) {
            mState.BindTexture(slot.unit, ResolveTexture(slot.id, shader, inputs).GlName());
            continue;
        }
        const PropertyValue* value = Lookup(slot.id, shader, inputs);
        if (slot.kind == UniformKind::Mat4) {
            // A missing value, or one that is not a matrix, becomes the identity.
            const auto* matrix = value != nullptr ? std::get_if<glm::mat4>(value) : nullptr;
            SendMatrix(slot.location, matrix != nullptr ? *matrix : glm::mat4(1.0f), slot.lastMatrix, mStats);
            continue;
        }
        glm::vec4 vector(0.0f);
        if (value != nullptr) {
            // A value set under the slot's own id wins over the derived texel size. The derived
            // size comes from the texture that ResolveTexture picks, so it matches the bound one
            // even for a fallback.
            vector = PropertyAsVector(*value, vector);
        } else if (slot.texelSizeOf) {
            vector = ResolveTexture(*slot.texelSizeOf, shader, inputs).TexelSize();
        }
        // All four components are compared, whatever the slot's width, so a change in w alone
        // uploads a Float again.
        if (vector == slot.lastVector) {
            continue;
        }
        slot.lastVector = vector;
        ++mStats.uniformUploads;
        switch (slot.kind) {
            case UniformKind::Float:
                glUniform1f(slot.location, vector.x);
                break;
            case UniformKind::Int:
                // Rounding turns 2.9999 into 3, where a plain cast would give 2.
                glUniform1i(slot.location, static_cast<GLint>(std::lround(vector.x)));
                break;
            case UniformKind::Vec2:
                glUniform2f(slot.location, vector.x, vector.y);
                break;
            case UniformKind::Vec3:
                glUniform3f(slot.location, vector.x, vector.y, vector.z);
                break;
            case UniformKind::Vec4:
                glUniform4f(slot.location, vector.x, vector.y, vector.z, vector.w);
                break;
            // Both kinds were dealt with above and do not reach the switch.
            case UniformKind::Mat4:
            case UniformKind::Sampler:
                break;
        }
    }
}

// Readies everything for a draw except the vertex array. Returns false, before mState is touched,
// when the shader is absent, not owned by this device or lacks the pass, or when there is no
// program for the material's keywords; the caller must then skip its draw.
bool GraphicsImpl::PreparePass(const Material& material, int pass, const DrawInputs& inputs,
                               bool allowInvertCulling) {
    Shader* shader = material.GetShader().get();
    if (shader == nullptr || !Owns(*shader) || pass < 0 || pass >= shader->PassCount()) {
        return false;
    }
    ShaderProgram* program = shader->Program(pass, material.KeywordMask());
    if (program == nullptr) {
        return false;
    }
    if (mState.UseProgram(program->Name())) {
        ++mStats.programSwitches;
    }
    mState.Apply(shader->PassState(pass), allowInvertCulling && invertCulling);
    // These uploads need the program in use, hence their place after UseProgram. After a camera
    // change each program catches up the next time it is prepared.
    SendMatrix(program->matrixV, mView, program->sentView, mStats);
    SendMatrix(program->matrixP, mProjection, program->sentProjection, mStats);
    SendMatrix(program->matrixVP, mViewProjection, program->sentViewProjection, mStats);
    if (program->viewport >= 0 && program->sentViewport != mViewport) {
        glUniform4f(program->viewport, mViewport.x, mViewport.y, mViewport.z, mViewport.w);
        program->sentViewport = mViewport;
        ++mStats.uniformUploads;
    }
    ApplyUniforms(*program, *shader, inputs);
    return true;
}

// Writes a triangle strip covering the region. In a 200 by 100 target, a region at (50, 0) of 100
// by 50 gives u 0.25 to 0.75 and v 0 to 0.5, so clip x runs from -0.5 to 0.5 and y from -1 to 0.
// Neither side of size may be zero.
void GraphicsImpl::FillRegionQuad(const PixelRect& region, glm::ivec2 size) {
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    const float u0 = static_cast<float>(region.x) / w;
    const float v0 = static_cast<float>(region.y) / h;
    const float u1 = static_cast<float>(region.x + region.width) / w;
    const float v1 = static_cast<float>(region.y + region.height) / h;
    // The same strip as the full-target quad, shrunk to the region: clip space = 2 * uv - 1.
    const Color32 white{255, 255, 255, 255};
    const StreamVertex quad[4] = {{2 * u0 - 1, 2 * v0 - 1, 0, u0, v0, white},
                                  {2 * u1 - 1, 2 * v0 - 1, 0, u1, v0, white},
                                  {2 * u0 - 1, 2 * v1 - 1, 0, u0, v1, white},
                                  {2 * u1 - 1, 2 * v1 - 1, 0, u1, v1, white}};
    glBindBuffer(GL_ARRAY_BUFFER, mRegionVertices);
    // New storage each time, so the driver need not wait for the last region draw still reading it.
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STREAM_DRAW);
}

// Draws the source over the target, or over a region of it, with one pass or, when pass is
// negative, with all passes in turn. A null source leaves _MainTex to the material. The stored
// camera is replaced, so whoever draws with a camera afterwards must call SetCamera again.
void GraphicsImpl::Blit(const Texture* source, RenderTexture* target, const Material& material, int pass,
                        const PixelRect* region) {
    if (source != nullptr && !Owns(*source)) {
        LogLine(LogSeverity::Warning, "GFX: blit source is not alive on this device; blit skipped");
        return;
    }
    if (source != nullptr && source == target) {
        // Sampling the texture being drawn into gives undefined results on every GPU.
        LogLine(LogSeverity::Warning,
                "GFX: blit source and target are the same texture \"" + source->Name() + "\"; blit skipped");
        return;
    }
    // A material without a shader gets past this check, as there is no name to log; PreparePass
    // refuses it later.
    if (pass >= material.PassCount() && material.HasShader()) {
        LogLine(LogSeverity::Warning, "GFX: blit asks for pass " + std::to_string(pass) + " of \"" +
                                          material.GetShader()->Name() + "\", which has " +
                                          std::to_string(material.PassCount()));
        return;
    }
    glm::ivec4 viewport;
    if (!BindTarget(target, {0.0f, 0.0f, 1.0f, 1.0f}, &viewport)) {
        return;
    }
    // The quad is already in clip space.
    SetCamera(glm::mat4(1.0f), glm::mat4(1.0f), viewport);
    if (region != nullptr) {
        // The viewport spans the whole target, so z and w are its size in pixels.
        const PixelRect clipped = region->ClippedTo(viewport.z, viewport.w);
        if (clipped.IsEmpty()) {
            return;
        }
        mState.BindVertexArray(mRegionArray);
        FillRegionQuad(clipped, {viewport.z, viewport.w});
        // The quad's edges fall on pixel edges, so it covers exactly the region; the scissor makes that
        // hold whatever the rasteriser's rounding.
        mState.Scissor(true, clipped.x, clipped.y, clipped.width, clipped.height);
    } else {
        mState.Scissor(false);
        mState.BindVertexArray(mQuadArray);
    }
    const DrawInputs inputs{&material, source, nullptr};
    // With three passes, -1 runs 0 to 2, while 1 runs just pass 1.
    const int first = pass < 0 ? 0 : pass;
    const int last = pass < 0 ? material.PassCount() - 1 : pass;
    for (int p = first; p <= last; ++p) {
        // Full-target passes are never mirrored, so they keep their culling whatever the camera state.
        if (PreparePass(material, p, inputs, false)) {
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            ++mStats.drawCalls;
            mStats.vertices += 4;
        }
    }
    // Left on, the scissor would also cut off later clears and draws that do not set it
    // themselves.
    mState.Scissor(false);
    CheckErrors("Blit");
}

}  // namespace engine
