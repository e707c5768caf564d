/*
 * Ties each GL-owning object to its device's registry while both live; a null mGraphics means the
 * device went first, leaving nothing to free.
 */
#include "engine/gfx/gpu_resource.h"

#include "engine/gfx/graphics.h"
#include "engine/gfx/graphics_impl.h"

namespace engine {

GpuResource::GpuResource(Graphics& graphics) : mGraphics(&graphics) {
    graphics.Impl().Register(*this);
}

GpuResource::~GpuResource() {
    if (mGraphics != nullptr) {
        mGraphics->Impl().Unregister(*this);
    }
}

void GpuResource::ReleaseIfAlive() {
    if (mGraphics != nullptr) {
        ReleaseGpu();
    }
}

}  // namespace engine
