#pragma once
// Base of every object that owns GL objects (textures, render textures, shaders).
//
// A resource belongs to the Graphics that made it. It may outlive that Graphics (a scene object still
// holding a texture at shutdown): Graphics frees the GL objects of every live resource while its context
// is still current, and the resource's own destructor then has nothing left to free. All GL resources
// are made, used and destroyed on the thread where the context is current.

namespace engine {

class Graphics;

class GpuResource {
public:
    GpuResource(const GpuResource&) = delete;
    GpuResource& operator=(const GpuResource&) = delete;

    // False once the owning Graphics has been destroyed; such a resource draws as nothing.
    bool IsAlive() const { return mGraphics != nullptr; }

protected:
    explicit GpuResource(Graphics& graphics);
    virtual ~GpuResource();

    // Frees the GL objects. Called at most once: by the derived destructor while the owner is alive, or by
    // the owner when it is destroyed first. Implementations must tolerate being called from either.
    virtual void ReleaseGpu() = 0;

    // The owning Graphics, or null after it was destroyed.
    Graphics* Owner() const { return mGraphics; }

    // For derived destructors: frees the GL objects when that has not happened yet.
    void ReleaseIfAlive();

private:
    friend class GraphicsImpl;
    Graphics* mGraphics;
};

}  // namespace engine
