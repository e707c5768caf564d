#pragma once
// Textures that shaders sample: Texture is the common part (size, sampling settings, GL name);
// Texture2D holds a picture uploaded from the CPU, optionally keeping its pixels readable.
//
// Texture coordinate (0, 0) is the lower-left pixel: pictures are uploaded bottom row first (see Image).
// Textures are shared through std::shared_ptr; materials keep the textures they are given alive.
//
// GL objects: only on the thread that owns the device (the main thread).

#include "engine/gfx/gpu_resource.h"
#include "engine/gfx/image.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat, Mirror };

class Texture : public GpuResource {
public:
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // (1 / width, 1 / height, width, height), as shaders receive it in <name>_TexelSize.
    glm::vec4 TexelSize() const;

    FilterMode Filter() const { return mFilter; }
    WrapMode Wrap() const { return mWrap; }
    void SetFilter(FilterMode filter);
    void SetWrap(WrapMode wrap);

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    // The GL texture name; 0 once the owning Graphics is gone. For engine/gfx and tests.
    std::uint32_t GlName() const { return mGlName; }

protected:
    // Creates the GL texture object with the sampling settings; the derived class allocates storage.
    Texture(Graphics& graphics, int width, int height, FilterMode filter, WrapMode wrap);
    ~Texture() override;
    void ReleaseGpu() override;

    // Binds the texture for an upload or parameter change (through the state cache).
    void BindForUpdate() const;

private:
    void ApplySampling() const;

    std::uint32_t mGlName = 0;
    int mWidth;
    int mHeight;
    FilterMode mFilter;
    WrapMode mWrap;
    std::string mName;
};

struct TextureSettings {
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    // Keep an RGBA8 copy of the pixels on the CPU (for code that reads or edits them). Without it the
    // pixels are dropped after the upload.
    bool readable = false;
};

class Texture2D final : public Texture {
public:
    // Uploads the picture. Logs one line and returns null for an empty picture or one larger than the
    // GL implementation's maximum texture size.
    static std::shared_ptr<Texture2D> Create(Graphics& graphics, const Image& image,
                                             const TextureSettings& settings = {});
    // Reads a PNG file and uploads it. Logs one line and returns null when the file cannot be read.
    static std::shared_ptr<Texture2D> LoadPng(Graphics& graphics, const std::filesystem::path& path,
                                              const TextureSettings& settings = {});

    bool IsReadable() const { return mPixels != nullptr; }
    // The CPU copy (bottom row first), or null when the texture is not readable.
    const Image* Pixels() const { return mPixels.get(); }
    // The CPU copy for editing; the changes reach the GPU on Apply(). Null when not readable.
    Image* EditPixels() { return mPixels.get(); }
    // Uploads the CPU copy again. Logs one line and does nothing when the texture is not readable or
    // the copy no longer has the texture's size.
    void Apply();

    ~Texture2D() override = default;

private:
    Texture2D(Graphics& graphics, const Image& image, const TextureSettings& settings);
    void Upload(const Image& image);

    std::unique_ptr<Image> mPixels;
};

}  // namespace engine
