#pragma once
// The scene system that draws: every live camera of its scene in order (render targets first,
// then the screen, each by depth), then the interface's draw lists on top.
//
// Per camera: opaque queues front to back (floor marks included, in their queue), then the
// ground shadows (projected characters, then blobs), then the characters' outlines, then the
// transparent queues back to front, where billboards and ribbons of one material that come one
// after the other are one draw. Culling is by layer mask and view frustum.
//
// Moving physics bodies are drawn at their render poses (PhysicsWorld::BeginRenderPoses), blended
// between their last two steps; the scene's transforms are the simulated ones again on return.
//
// Without a GPU (headless) it draws nothing; cameras and trails still do their maths, which live
// in their components, and particle systems keep their counts and ages but move nothing. A
// steady scene allocates nothing per frame: every list is a member that keeps its capacity.
#include <memory>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"

namespace rr {

class Camera;
struct UIDrawList;

class Renderer : public SceneSystem {
public:
    // Adds itself to the scene. With `useGpu` the GL context of the window must be current. Each
    // shader compiles at its first use and every other a few a frame from the second frame on; a
    // broken one stops the program (Shader::SetFatalHandler).
    Renderer(Scene& scene, bool useGpu);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool hasGpu() const;
    void Render() override;

    // Interface layers drawn over the 3D image with an orthographic projection, in the order
    // added, each stretched over the whole screen (layout units, origin at the centre). The owner
    // keeps the list and refills it (in LateUpdate, or in a scene system added before this one).
    // A quad's texture is an Image (uploaded when its version changes; textures of pictures no
    // longer shown are dropped after a few seconds) or a render target: `renderTarget` must then
    // point to an rr::Texture (an rr::RenderTexture). Consecutive quads with one texture are one
    // draw call.
    // With an `owner` (the UI root's object that keeps the list), the overlay is dropped by
    // itself when the owner is destroyed: the renderer never reads a list that went with its
    // object. Without one, the caller keeps the list alive until it removes it.
    void AddOverlay(const UIDrawList* list, GameObject* owner = nullptr);
    void RemoveOverlay(const UIDrawList* list);
    // Overlays still drawn (an owned one whose owner went no longer counts).
    size_t overlayCount() const;

    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        int triangles = 0;
        int culled = 0;
        int uiQuads = 0;
    };
    // Of the last Render().
    const Stats& stats() const;

private:
    struct Impl;
    Scene& scene_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rr
