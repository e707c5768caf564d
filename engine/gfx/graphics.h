#pragma once
// The GL device: owns the context (headless or adopted from the platform layer), the screen target,
// the state cache, the default textures, the temporary render texture pool and the streaming buffers,
// and runs every draw: clears, copies, material passes over a whole target and camera draws of a
// DrawList.
//
// One Graphics per context. Every call is made on the thread where the context is current. Targets are
// "the screen" (a null RenderTexture*) or a render texture. Destroying the Graphics frees the GL objects
// of every texture and shader still alive; those then draw as nothing.
//
// Scene components sit on top (engine/render): a camera fills a CameraView (its matrices, target, clear
// settings and culling mask) and calls Render with the DrawList its renderers filled; a sprite renderer
// adds a QuadDraw (sprite rect and uv, colour, world matrix, material, property block, sorting layer and
// order); image effects chain Blit passes through temporary render textures.

#include "engine/gfx/camera_view.h"
#include "engine/gfx/color.h"
#include "engine/gfx/headless_context.h"
#include "engine/gfx/image.h"
#include "engine/gfx/pixel_rect.h"
#include "engine/gfx/platform_context.h"
#include "engine/gfx/property_sheet.h"
#include "engine/gfx/render_texture.h"
#include "engine/gfx/render_texture_pool.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <memory>

namespace engine {

class DrawList;
class GraphicsImpl;
class Material;
class Texture;
class Texture2D;

// Counters of the GL work done since the last ResetStats (for tests, benchmarks and a debug overlay).
struct GraphicsStats {
    int drawCalls = 0;        // glDraw* calls
    int vertices = 0;         // vertices streamed for those draws
    int programSwitches = 0;  // programs bound for a draw
    int uniformUploads = 0;   // glUniform* calls for property values (not texture units)
};

class Graphics {
public:
    // A headless device on an EGL surfaceless context with a width x height offscreen screen (RGBA8 with
    // depth). Logs one line and returns null when no such context can be made.
    static std::unique_ptr<Graphics> CreateHeadless(int width, int height, GlApi api = GlApi::OpenGL33);
    // A device on a context the platform layer made (it is made current here). Without a drawable size
    // function the screen is an offscreen target of offscreenSize. Logs one line and returns null when
    // the context is not at least GL 3.3 or GLES 3.0.
    static std::unique_ptr<Graphics> Create(PlatformContext platform, glm::ivec2 offscreenSize = {0, 0});
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Makes this device's context current on the calling thread again; needed only when several devices
    // share a thread. Returns false when the platform refused.
    bool MakeCurrent();

    // True on a GLES context (shaders get "#version 300 es").
    bool IsGles() const;
    bool SupportsFormat(RenderTextureFormat format) const;
    // Whether image effects can run: drawing into render textures worked when the device started (a
    // probe target was complete) and cube-map textures are available.
    bool SupportsImageEffects() const;

    // The screen's size in pixels: the drawable's, or the offscreen screen's.
    glm::ivec2 ScreenSize() const;
    // Resizes the offscreen screen (its contents are lost). Logs and does nothing with a drawable.
    void SetOffscreenSize(glm::ivec2 size);
    // Shows the frame on a window (swap); flushes on an offscreen screen.
    void Present();
    // Waits until the GPU has finished every submitted draw (benchmarks; a frame loop never needs it).
    void Finish();
    // Once per frame, after the last draw: ages the temporary pool.
    void EndFrame();

    // Clears a whole target (null: the screen).
    void Clear(RenderTexture* target, ClearFlags flags, const Color& color, float depth = 1.0f);
    // Copies a texture into a whole target (null: the screen), scaling with bilinear filtering when the
    // sizes differ.
    void Copy(const Texture& source, RenderTexture* target);
    // Copies `region` of a texture onto the same pixels of a target of the same size (null: the screen),
    // exactly. Refused with a log line when the sizes differ; an empty region copies nothing.
    void CopyRegion(const Texture& source, RenderTexture* target, PixelRect region);
    // Draws a material over the whole target (null: the screen) with source bound as _MainTex (a null
    // source keeps the material's _MainTex). pass -1 draws every pass in order. Each pass keeps its own
    // blend, depth and cull state (full-target passes normally say zTest always, zWrite false, cull
    // off); culling inversion does not apply. A source that is the target itself is refused with a log
    // line, as sampling what is being drawn is undefined.
    void Blit(const Texture* source, RenderTexture* target, const Material& material, int pass = -1);
    // Blit limited to `region` of the target (clipped to it): the pixels inside come out exactly as a
    // whole-target Blit would draw them (same texture coordinates, same gl_FragCoord), the pixels
    // outside are left alone, and the cost follows the region's area. An empty region draws nothing.
    void BlitRegion(const Texture* source, RenderTexture* target, const Material& material, int pass,
                    PixelRect region);
    // Draws a list with a camera: clears as the camera says, then sorts, culls by layer and batches.
    void Render(const DrawList& list, const CameraView& camera);

    // Reads a target back into RGBA8 (null: the screen), bottom row first. Float targets are clamped to
    // 0..1. For tests and screenshots only: it stalls the pipeline.
    Image ReadPixels(const RenderTexture* target);
    // Writes the screen to a PNG file, fully opaque (a screen has no transparency to show; its alpha
    // channel is only what blending left there). Logs one line and returns false on failure.
    bool WriteScreenshot(const std::filesystem::path& path);

    // Values every draw falls back to when neither block, texture nor material sets them.
    PropertySheet& Globals();
    // Flips which faces cull (a mirrored camera turns triangle winding around).
    void SetInvertCulling(bool invert);
    bool InvertCulling() const;

    RenderTexturePool& TemporaryTextures();
    // 1x1 opaque white and opaque black textures, the defaults of unset texture properties.
    const std::shared_ptr<Texture2D>& WhiteTexture() const;
    const std::shared_ptr<Texture2D>& BlackTexture() const;

    const GraphicsStats& Stats() const;
    void ResetStats();

    // For engine/gfx only: the implementation (state cache, resource registry).
    GraphicsImpl& Impl() { return *mImpl; }

private:
    explicit Graphics(std::unique_ptr<GraphicsImpl> impl);
    std::unique_ptr<GraphicsImpl> mImpl;
};

}  // namespace engine
