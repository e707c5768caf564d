/*
 * Lends out render textures and keeps them for reuse. Get marks an entry as in use, Release clears
 * the mark, and EndFrame and Trim drop only entries whose mark is clear. Each Get therefore needs
 * a matching Release, or its texture stays in the pool.
 */
#include "engine/gfx/render_texture_pool.h"

#include "engine/core/log.h"

#include <algorithm>
#include <string>

namespace engine {

std::shared_ptr<RenderTexture> RenderTexturePool::Get(const RenderTextureDesc& desc) {
    for (Entry& entry : mEntries) {
        const RenderTextureDesc& have = entry.desc;
        // Filter and wrap are left out of the match because they are set again on the texture
        // found. Nothing is cleared here, so a reused texture may still show its last user's
        // pixels.
        if (!entry.inUse && have.width == desc.width && have.height == desc.height &&
            have.format == desc.format && have.depth == desc.depth) {
            entry.inUse = true;
            entry.idleFrames = 0;
            entry.texture->SetFilter(desc.filter);
            entry.texture->SetWrap(desc.wrap);
            return entry.texture;
        }
    }
    auto texture = RenderTexture::Create(mGraphics, desc);
    if (texture) {
        texture->SetName("TempBuffer " + std::to_string(desc.width) + "x" + std::to_string(desc.height));
        mEntries.push_back({texture, desc, true, 0});
    }
    return texture;
}

void RenderTexturePool::Release(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) {
        return;
    }
    const auto found = std::find_if(mEntries.begin(), mEntries.end(),
                                    [&](const Entry& entry) { return entry.texture == texture; });
    if (found == mEntries.end()) {
        LogLine(LogSeverity::Warning, "GFX: released render texture \"" + texture->Name() +
                                          "\" did not come from the temporary pool");
        return;
    }
    if (!found->inUse) {
        LogLine(LogSeverity::Warning,
                "GFX: temporary render texture \"" + texture->Name() + "\" released twice");
        return;
    }
    found->inUse = false;
    found->idleFrames = 0;
}

void RenderTexturePool::EndFrame() {
    for (Entry& entry : mEntries) {
        if (!entry.inUse) {
            ++entry.idleFrames;
        }
    }
    // Ages rise before this test, so a texture goes at the thirtieth EndFrame after its release.
    // Erasing drops only the pool's reference; a pointer held elsewhere keeps the texture alive.
    std::erase_if(mEntries,
                  [](const Entry& entry) { return !entry.inUse && entry.idleFrames >= kIdleFrames; });
}

void RenderTexturePool::Trim() {
    std::erase_if(mEntries, [](const Entry& entry) { return !entry.inUse; });
}

int RenderTexturePool::InUseCount() const {
    return static_cast<int>(
        std::count_if(mEntries.begin(), mEntries.end(), [](const Entry& e) { return e.inUse; }));
}

int RenderTexturePool::FreeCount() const {
    return static_cast<int>(mEntries.size()) - InUseCount();
}

}  // namespace engine
