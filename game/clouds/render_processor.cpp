/*
 * Draws into one of two equal-sized textures while the other keeps the previous picture, and
 * tracks in mDiffer the area where they may disagree. A pass writes mCurrent, then SwapBuffer
 * makes it the source for the next pass. RenderRegion copies only mDiffer, so a method that writes
 * a buffer must keep it up to date. A null mCurrent marks the object as not ready, and drawing
 * calls then return before touching mGraphics.
 */
#include "game/clouds/render_processor.h"

#include "engine/gfx/graphics.h"
#include "engine/gfx/material.h"
#include "framework/log/debuger.h"

#include <algorithm>
#include <utility>

void RenderProcessor::Create(engine::Graphics& graphics, int width, int height,
                             engine::RenderTextureFormat format, int rtCount) {
    Release();
    if (rtCount != 1 && rtCount != 2) {
        Debuger::LogError("RenderProcessor: ", rtCount, " buffers asked; only 1 or 2 can be made");
        return;
    }
    // CreateRT dereferences mGraphics, so it has to be set first.
    mGraphics = &graphics;
    mCurrent = CreateRT(width, height, format);
    if (rtCount == 2) {
        mLast = CreateRT(width, height, format);
    }
    // All or nothing: if one of two buffers fails, the other is freed too, so mRTCount never
    // counts a missing buffer.
    if (!mCurrent || (rtCount == 2 && !mLast)) {
        Release();
        return;
    }
    mRTCount = rtCount;
    // New buffers have undefined contents, so the whole area counts as different.
    mDiffer = {0, 0, mCurrent->Width(), mCurrent->Height()};
}

std::shared_ptr<engine::RenderTexture> RenderProcessor::CreateRT(int width, int height,
                                                                 engine::RenderTextureFormat format) {
    if (width < 1 || height < 1) {
        Debuger::LogError("RenderProcessor: buffer of ", width, " x ", height, " raised to at least 1 x 1");
    }
    engine::RenderTextureDesc desc;
    desc.width = std::max(width, 1);
    desc.height = std::max(height, 1);
    desc.format = format;
    desc.depth = false;
    desc.filter = engine::FilterMode::Bilinear;
    desc.wrap = engine::WrapMode::Clamp;
    return engine::RenderTexture::Create(*mGraphics, desc);
}

void RenderProcessor::Release() {
    mCurrent.reset();
    mLast.reset();
    mRTCount = 0;
    mDiffer = {};
}

void RenderProcessor::Render(const engine::Material& material, int pass) {
    if (!mCurrent) {
        return;
    }
    // The pass covers the full texture, so old pixels are not needed. RenderRegion must not
    // discard, because it keeps the pixels outside its region.
    mCurrent->DiscardContents();
    mGraphics->Blit(nullptr, mCurrent.get(), material, pass);
    mDiffer = {0, 0, mCurrent->Width(), mCurrent->Height()};
}

void RenderProcessor::Render(const engine::Texture& source) {
    if (!mCurrent) {
        return;
    }
    mCurrent->DiscardContents();
    mGraphics->Copy(source, mCurrent.get());
    mDiffer = {0, 0, mCurrent->Width(), mCurrent->Height()};
}

void RenderProcessor::RenderRegion(const engine::Material& material, int pass, engine::PixelRect region) {
    if (!mCurrent) {
        return;
    }
    region = region.ClippedTo(mCurrent->Width(), mCurrent->Height());
    if (mRTCount == 2) {
        // Outside the region the new picture is the result unchanged; only the pixels the previous pass
        // touched can still differ.
        mGraphics->CopyRegion(*mLast, mCurrent.get(), mDiffer);
    }
    mGraphics->BlitRegion(nullptr, mCurrent.get(), material, pass, region);
    // If the previous pass drew A and this one draws B, A was copied across above, so the buffers
    // now differ only within B.
    mDiffer = region;
}

void RenderProcessor::SwapBuffer() {
    if (mRTCount == 2) {
        // mDiffer holds for either order of the buffers. Without a swap, a second RenderRegion
        // starts again from mLast and drops the first one's pixels.
        std::swap(mCurrent, mLast);
    }
}

void RenderProcessor::ResetBuffer(const engine::Color& color) {
    // Graphics binds the target of each call itself, so no other target needs restoring afterwards.
    for (const auto& buffer : {mCurrent, mLast}) {
        if (buffer) {
            mGraphics->Clear(buffer.get(), engine::ClearFlags::ColorOnly, color);
        }
    }
    // Both buffers now hold one colour, so there is nothing to copy before the next region pass.
    mDiffer = {};
}
