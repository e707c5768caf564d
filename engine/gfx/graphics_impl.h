#pragma once
// Internal to engine/gfx: what Graphics owns and the shared draw path (bind a target, send a material's
// values, draw a range of streamed vertices). Other modules only see graphics.h.
//
// GL objects: only on the thread that owns the device (the main thread).

#include "engine/gfx/color.h"
#include "engine/gfx/gl.h"
#include "engine/gfx/gl_state.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/platform_context.h"
#include "engine/gfx/property_sheet.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace engine {

class GpuResource;
class Material;
class RenderTexture;
class Shader;
class ShaderProgram;
class Texture;
class Texture2D;
class DrawList;
struct CameraView;

// The streamed vertex: position, texture coordinate, 8-bit colour (24 bytes).
struct StreamVertex {
    float x, y, z;
    float u, v;
    Color32 color;
};

// GL takes offsets into bound buffers as pointers.
inline const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

// Attribute locations every program is linked with.
inline constexpr GLuint kPositionAttribute = 0;
inline constexpr GLuint kTexCoordAttribute = 1;
inline constexpr GLuint kColorAttribute = 2;

// What decides a draw's uniform values beyond the material (see shader.h for the order).
struct DrawInputs {
    const Material* material = nullptr;
    const Texture* mainTexture = nullptr;
    const PropertySheet* block = nullptr;
};

class GraphicsImpl {
public:
    GraphicsImpl(PlatformContext platform, bool gles);
    ~GraphicsImpl();
    GraphicsImpl(const GraphicsImpl&) = delete;
    GraphicsImpl& operator=(const GraphicsImpl&) = delete;

    // Creates the buffers, default textures, pool and (without a drawable) the offscreen screen.
    bool Init(Graphics& owner, glm::ivec2 offscreenSize);
    // Frees every GL object, including those of live resources, while the context is current.
    void Shutdown();

    void Register(GpuResource& resource) { mResources.insert(&resource); }
    void Unregister(GpuResource& resource) { mResources.erase(&resource); }
    // True when the resource belongs to this device and still has its GL objects.
    bool Owns(const GpuResource& resource) const;

    bool MakeCurrent() { return mPlatform.makeCurrent && mPlatform.makeCurrent(); }
    bool IsGles() const { return mGles; }
    bool SupportsFormat(RenderTextureFormat format) const;
    bool CanInvalidate() const { return mCanInvalidate; }
    bool SupportsImageEffects() const { return mImageEffects; }
    int MaxTextureSize() const { return mMaxTextureSize; }

    glm::ivec2 ScreenSize() const;
    void SetOffscreenSize(glm::ivec2 size);
    void Present();

    void Clear(RenderTexture* target, ClearFlags flags, const Color& color, float depth);
    void Copy(const Texture& source, RenderTexture* target);
    // With a region, only that part of the target is drawn (Graphics::BlitRegion).
    void Blit(const Texture* source, RenderTexture* target, const Material& material, int pass,
              const PixelRect* region);
    void CopyRegion(const Texture& source, RenderTexture* target, PixelRect region);
    void Render(const DrawList& list, const CameraView& camera);
    Image ReadPixels(const RenderTexture* target);

    // Logs GL errors raised since the last check (the first few only, so a broken frame loop does not
    // flood the log).
    void CheckErrors(const char* operation);

    GlState& State() { return mState; }
    GraphicsStats& Stats() { return mStats; }
    PropertySheet& Globals() { return mGlobals; }
    bool invertCulling = false;
    RenderTexturePool& Pool() { return *mPool; }
    const std::shared_ptr<Texture2D>& White() const { return mWhite; }
    const std::shared_ptr<Texture2D>& Black() const { return mBlack; }

private:
    // Both alive on this device and not the same texture; logs why not.
    bool CanCopy(const Texture& source, const RenderTexture* target) const;
    struct Batch {
        const Material* material;
        const Texture* texture;
        const PropertySheet* block;
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
        std::uint32_t vertexCount;
    };

    // Binds a target (null: the screen) and sets the viewport to the given fraction of it. False when the
    // target belongs to nobody any more.
    bool BindTarget(const RenderTexture* target, const glm::vec4& viewportRect, glm::ivec4* pixels = nullptr);
    // Reads a texture through a framebuffer for glBlitFramebuffer; pair with EndRead.
    GLuint BeginRead(const Texture& source);
    void EndRead(GLuint readFramebuffer);
    // Points the region quad at the pixels of region in a target of the given size.
    void FillRegionQuad(const PixelRect& region, glm::ivec2 size);
    GLuint FramebufferOf(const RenderTexture* target) const;
    glm::ivec2 SizeOf(const RenderTexture* target) const;
    void ClearBound(ClearFlags flags, const Color& color, float depth, const glm::ivec4* scissor);

    void SetCamera(const glm::mat4& view, const glm::mat4& projection, const glm::ivec4& viewport);
    // Binds the pass's program and state and sends the draw's values; false when it cannot draw.
    bool PreparePass(const Material& material, int pass, const DrawInputs& inputs, bool allowInvertCulling);
    void ApplyUniforms(ShaderProgram& program, const Shader& shader, const DrawInputs& inputs);
    const PropertyValue* Lookup(PropertyId id, const Shader& shader, const DrawInputs& inputs) const;
    const Texture& ResolveTexture(PropertyId id, const Shader& shader, const DrawInputs& inputs) const;

    void BuildBatches(const DrawList& list, const CameraView& camera);
    void UploadStream();

    PlatformContext mPlatform;
    bool mGles;
    bool mCanInvalidate = false;
    bool mFloatTargets = false;
    bool mImageEffects = false;
    int mMaxTextureSize = 0;
    int mErrorsLogged = 0;

    GlState mState;
    GraphicsStats mStats;
    PropertySheet mGlobals;
    std::unordered_set<GpuResource*> mResources;

    Graphics* mOwner = nullptr;
    std::unique_ptr<RenderTexturePool> mPool;
    std::shared_ptr<RenderTexture> mOffscreen;
    std::shared_ptr<Texture2D> mWhite;
    std::shared_ptr<Texture2D> mBlack;

    glm::mat4 mView{1.0f};
    glm::mat4 mProjection{1.0f};
    glm::mat4 mViewProjection{1.0f};
    glm::vec4 mViewport{0.0f};

    GLuint mStreamArray = 0;
    GLuint mStreamVertices = 0;
    GLuint mStreamIndices = 0;
    std::size_t mStreamVertexBytes = 0;
    std::size_t mStreamIndexBytes = 0;
    GLuint mQuadArray = 0;  // the full-target quad of Blit
    GLuint mQuadVertices = 0;
    GLuint mRegionArray = 0;  // the quad of BlitRegion, rewritten per call
    GLuint mRegionVertices = 0;
    GLuint mCopyFramebuffer = 0;  // reads a Texture2D for Copy

    struct SortKey {
        bool transparent;
        int sortingLayer;
        int sortingOrder;
        int queue;
        std::uint32_t item;
    };

    // Scratch of Render, kept between frames to avoid reallocating.
    std::vector<SortKey> mOrder;
    std::vector<StreamVertex> mVertices;
    std::vector<std::uint32_t> mIndices;
    std::vector<Batch> mBatches;
};

}  // namespace engine
