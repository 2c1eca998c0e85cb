#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/GlState.h"
#include "engine/render/Gpu.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderHeader.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/UIDrawList.h"
#include "engine/scene/GameObject.h"

namespace rr {
namespace {

enum class Phase { Opaque, Outline, Shadow, Transparent };

struct DrawItem {
    int queue;
    float depth;  // along the camera's forward
    RenderComponent* rc;
    const Mesh* mesh;  // meshes: the level of detail this camera draws
    const Material* material;
    uint32_t submesh;
    uint32_t firstQuad, quadCount;  // dynamic geometry
    uint32_t indexCount;            // what the draw submits
    const Shader* shader = nullptr;  // meshes: the material's DrawShader (its solid form when opaque)
};

struct UiVertex {
    float pos[2];
    float uv[2];
    uint8_t color[4];
    float clip[4];
};
static_assert(sizeof(UiVertex) == 36);

uint8_t B(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

void Copy4(float* dst, float a, float b, float c, float d) { dst[0] = a, dst[1] = b, dst[2] = c, dst[3] = d; }

}  // namespace

struct Renderer::Impl {
    bool gpu = false;
    Stats stats;
    struct Overlay {
        const UIDrawList* list;
        ObjectHandle owner;
        bool owned;  // dropped as soon as the owner goes
    };
    std::vector<Overlay> overlays;
    struct ImageTexture {
        uint32_t version;
        TexturePtr texture;
        int lastUsed;
    };
    std::unordered_map<const Image*, ImageTexture> imageTextures;
    int frameNumber = 0;
    bool compilingAhead = true;  // programs are left that nothing has drawn with yet
    bool softwareRasteriser = false;
    bool fog = false;  // this frame's RenderSettings::fog: which shader variants draw

    // Per-frame scratch, kept between frames.
    std::vector<Camera*> cameras;
    std::vector<DrawItem> opaque, transparent, outlines, shadows, blobs;
    std::vector<DynVertex> dyn, dynPacked;
    std::vector<UiVertex> ui;
    std::vector<Mat4> palette;

    // GL objects
    unsigned ubo = 0;
    unsigned dynVao = 0, dynVbo = 0;
    unsigned uiVao = 0, uiVbo = 0;
    unsigned quadIbo = 0;
    uint32_t quadCapacity = 0;
    GlState state;
    // Where the screen is in the default framebuffer: the window leaves the viewport on its game
    // area (black bars around it) when the frame begins; cameras and overlays draw inside it.
    GLint screenArea[4] = {0, 0, 0, 0};

    MaterialPtr particleDefault, blobMaterial, shadowMaterial, uiMaterial, uiUnclippedMaterial;
    std::vector<uint8_t> uiClipped;  // per quad of the overlay being drawn: needs the clip test
    FrameUniforms frame{};

    void InitGl();
    void ReleaseGl();
    void EnsureQuadIndices(uint32_t quads);
    void RenderCamera(Scene& scene, Camera& cam);
    void Collect(Scene& scene, Camera& cam, const CameraBasis& basis);
    // Lays the billboards' and ribbons' quads out in the sorted drawing order and makes each run
    // of consecutive ones with one material a single draw.
    void PackDynamic();
    void DrawItems(const std::vector<DrawItem>& items, Phase phase);
    void DrawMeshItem(const DrawItem& it, Phase phase);
    void DrawDynamicItem(const DrawItem& it, const Material& m);
    void DrawOverlays();
    const Texture* TextureFor(const UITextureRef& ref);
    void UploadFrame();
};

Renderer::Renderer(Scene& scene, bool useGpu) : scene_(scene), impl_(std::make_unique<Impl>()) {
    impl_->gpu = useGpu;
    scene.SetSeen(useGpu);
    impl_->particleDefault = std::make_shared<Material>("Particles/Additive", "DefaultParticles");
    impl_->particleDefault->SetMainTexture(BuiltinTextures::SoftDot());
    impl_->blobMaterial = std::make_shared<Material>("Particles/Alpha", "BlobShadow");
    impl_->blobMaterial->SetMainTexture(BuiltinTextures::Blob());
    impl_->shadowMaterial = std::make_shared<Material>("Hidden/PlanarShadow", "PlanarShadow");
    impl_->uiMaterial = std::make_shared<Material>("UI/Default", "UIDefault");
    impl_->uiUnclippedMaterial = std::make_shared<Material>("UI/Unclipped", "UIUnclipped");
    if (useGpu) {
        Gpu::BeginEpoch();
        impl_->InitGl();
        // No shader is compiled here: each compiles at its first use, and the rest a few a
        // frame from the second frame on (see Render), so the first frame waits only for what
        // it draws. A broken shader still stops the program within the first frames of any run.
    }
    scene_.AddSystem(this);
}

Renderer::~Renderer() {
    scene_.RemoveSystem(this);
    if (impl_->gpu) {
        impl_->ReleaseGl();
        Gpu::EndEpoch();
    }
}

bool Renderer::hasGpu() const { return impl_->gpu; }
const Renderer::Stats& Renderer::stats() const { return impl_->stats; }

void Renderer::AddOverlay(const UIDrawList* list, GameObject* owner) {
    if (!list) return;
    for (const auto& o : impl_->overlays)
        if (o.list == list) return;
    impl_->overlays.push_back({list, ObjectHandle(owner), owner != nullptr});
}

void Renderer::RemoveOverlay(const UIDrawList* list) {
    std::erase_if(impl_->overlays, [list](const Impl::Overlay& o) { return o.list == list; });
}

size_t Renderer::overlayCount() const {
    size_t n = 0;
    for (const auto& o : impl_->overlays) n += !o.owned || o.owner;
    return n;
}

void Renderer::Impl::InitGl() {
    glGenBuffers(1, &ubo);
    glBindBuffer(GL_UNIFORM_BUFFER, ubo);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameUniforms), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, ubo);

    glGenBuffers(1, &quadIbo);
    EnsureQuadIndices(4096);

    auto at = [](size_t off) { return reinterpret_cast<const void*>(off); };
    glGenVertexArrays(1, &dynVao);
    glGenBuffers(1, &dynVbo);
    glBindVertexArray(dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(DynVertex), at(offsetof(DynVertex, pos)));
    glEnableVertexAttribArray(kAttribUv);
    glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, sizeof(DynVertex), at(offsetof(DynVertex, uv)));
    glEnableVertexAttribArray(kAttribColor);
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DynVertex), at(offsetof(DynVertex, color)));

    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), at(offsetof(UiVertex, pos)));
    glEnableVertexAttribArray(kAttribUv);
    glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), at(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(kAttribColor);
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), at(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(kAttribSmoothNormal);
    glVertexAttribPointer(kAttribSmoothNormal, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), at(offsetof(UiVertex, clip)));
    glBindVertexArray(0);

    glDepthFunc(GL_LEQUAL);
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    softwareRasteriser = renderer.find("llvmpipe") != std::string::npos ||
                         renderer.find("softpipe") != std::string::npos ||
                         renderer.find("SwiftShader") != std::string::npos;
    // Vertex attributes a mesh shader reads but a dynamic VAO lacks come from these constants.
    glVertexAttrib4f(kAttribBoneWeight, 1, 0, 0, 0);
    Gpu::CheckErrors("renderer init");
}

void Renderer::Impl::ReleaseGl() {
    if (!Gpu::Available()) return;
    glDeleteBuffers(1, &ubo);
    glDeleteBuffers(1, &quadIbo);
    glDeleteBuffers(1, &dynVbo);
    glDeleteBuffers(1, &uiVbo);
    glDeleteVertexArrays(1, &dynVao);
    glDeleteVertexArrays(1, &uiVao);
}

void Renderer::Impl::EnsureQuadIndices(uint32_t quads) {
    if (quads <= quadCapacity) return;
    uint32_t cap = std::max(quadCapacity * 2, quads);
    std::vector<uint32_t> idx(static_cast<size_t>(cap) * 6);
    for (uint32_t q = 0; q < cap; ++q) {
        uint32_t v = q * 4, *o = idx.data() + q * 6;
        o[0] = v, o[1] = v + 1, o[2] = v + 2, o[3] = v, o[4] = v + 2, o[5] = v + 3;
    }
    // The element buffer belongs to the VAOs: bind it through no VAO.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    quadCapacity = cap;
}

void Renderer::Render() {
    Impl& I = *impl_;
    I.stats = {};
    if (!I.gpu) return;
    // Moving bodies are drawn between their last two physics steps, and put back after.
    RenderPoseScope poses(&scene_, Time::fixedStepFraction);
    ++I.frameNumber;
    glGetIntegerv(GL_VIEWPORT, I.screenArea);
    if (I.screenArea[2] <= 0 || I.screenArea[3] <= 0) {
        I.screenArea[0] = I.screenArea[1] = 0;
        I.screenArea[2] = Camera::screenWidth();
        I.screenArea[3] = Camera::screenHeight();
    }
    I.cameras.clear();
    for (Camera* c : Camera::allCameras())
        if (c->gameObject()->scene() == &scene_) I.cameras.push_back(c);
    // Render targets first (the interface may show them this frame), then by depth.
    std::sort(I.cameras.begin(), I.cameras.end(), [](const Camera* a, const Camera* b) {
        bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });
    for (Camera* c : I.cameras) I.RenderCamera(scene_, *c);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(I.screenArea[0], I.screenArea[1], I.screenArea[2], I.screenArea[3]);
    I.DrawOverlays();
    glViewport(I.screenArea[0], I.screenArea[1], I.screenArea[2], I.screenArea[3]);
    // The programs nothing has drawn with yet, once the first frame is up: at least one a frame
    // and more while they fit in a small budget, so a program is ready before a new effect or
    // screen first needs it. A budget, not a count: one takes half a millisecond on a software
    // driver whose shader cache knows it, several milliseconds on a first run.
    if (I.compilingAhead && I.frameNumber > 1) {
        using Clock = std::chrono::steady_clock;
        const auto until = Clock::now() + std::chrono::microseconds(2000);
        do {
            I.compilingAhead = Shader::CompileSome(1);
        } while (I.compilingAhead && Clock::now() < until);
    }
    Gpu::CheckErrors("frame");
}

void Renderer::Impl::UploadFrame() {
    // New storage every time (orphaning): rewriting the block in place would make the driver
    // wait until every draw of the previous camera that reads it has finished.
    glBindBuffer(GL_UNIFORM_BUFFER, ubo);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameUniforms), &frame, GL_STREAM_DRAW);
}

void Renderer::Impl::RenderCamera(Scene& scene, Camera& cam) {
    ++stats.cameras;
    state.Invalidate();
    if (cam.targetTexture) {
        if (!cam.targetTexture->BindTarget()) return;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    const ViewportRect r = cam.pixelRect();
    if (r.width <= 0 || r.height <= 0) return;
    const GLint ox = cam.targetTexture ? 0 : screenArea[0], oy = cam.targetTexture ? 0 : screenArea[1];
    const GLint vx = ox + static_cast<GLint>(r.x), vy = oy + static_cast<GLint>(r.y);
    const GLsizei vw = static_cast<GLsizei>(r.width), vh = static_cast<GLsizei>(r.height);
    glViewport(vx, vy, vw, vh);
    if (cam.clearFlags != CameraClearFlags::Nothing) {
        // A clear of the whole target is nearly free on tiled and software rasterisers; a
        // scissored one is a full-screen fill. Scissor only a camera that covers part of it.
        const bool whole = cam.targetTexture ? (vw == cam.targetTexture->width() && vh == cam.targetTexture->height())
                                             : (vx == 0 && vy == 0 && vw == screenArea[2] && vh == screenArea[3]);
        if (!whole) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(vx, vy, vw, vh);
        }
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        GLbitfield bits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        if (cam.clearFlags == CameraClearFlags::SolidColor) {
            const Color4& bg = cam.backgroundColor;
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    }

    const RenderSettings& rs = RenderSettings::Current();
    fog = rs.fog;
    const Transform* ct = cam.transform();
    CameraBasis basis{ct->position(), ct->right(), ct->up(), ct->forward()};
    const Mat4 view = cam.worldToCameraMatrix();
    const Mat4 vp = cam.projectionMatrix() * view;
    std::memcpy(frame.viewProj, vp.m, sizeof frame.viewProj);
    std::memcpy(frame.view, view.m, sizeof frame.view);
    Copy4(frame.cameraPos, basis.position.x, basis.position.y, basis.position.z, 1);
    Vec3 toLight = -rs.lightDirection.Normalized();
    Copy4(frame.lightDir, toLight.x, toLight.y, toLight.z, 0);
    Copy4(frame.lightColor, rs.lightColor.r, rs.lightColor.g, rs.lightColor.b, 1);
    Copy4(frame.skyAmbient, rs.skyAmbient.r, rs.skyAmbient.g, rs.skyAmbient.b, 1);
    Copy4(frame.groundAmbient, rs.groundAmbient.r, rs.groundAmbient.g, rs.groundAmbient.b, 1);
    Copy4(frame.time, static_cast<float>(Time::time), static_cast<float>(Time::unscaledTime), 0, 0);
    Copy4(frame.viewport, r.width, r.height, 0, 0);
    Copy4(frame.fogColor, rs.fogColor.r, rs.fogColor.g, rs.fogColor.b, rs.fog ? 1.f : 0.f);
    Copy4(frame.fogParams, rs.fogStart, rs.fogEnd, 0, 0);
    Vec3 ld = rs.lightDirection.Normalized();
    Copy4(frame.shadow, ld.x, ld.y, ld.z, rs.shadowGroundHeight);
    Copy4(frame.shadowColor, rs.shadowColor.r, rs.shadowColor.g, rs.shadowColor.b, rs.shadowColor.a);
    UploadFrame();

    Collect(scene, cam, basis);

    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.material < b.material;
    });
    std::sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.depth > b.depth;
    });
    PackDynamic();
    // One upload of this camera's billboards, ribbons and blobs.
    if (!dyn.empty()) {
        EnsureQuadIndices(static_cast<uint32_t>(dyn.size() / 4));
        glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dyn.size() * sizeof(DynVertex)), dyn.data(),
                     GL_STREAM_DRAW);
    }
    // A software rasteriser starts filling only when commands are flushed, and this thread
    // does the vertices and the triangle set-up of every draw meanwhile. So the opaque pass,
    // nearly all of the pixels, is handed over once at its end: the rasteriser's threads fill it
    // while this one sets up the shadows, outlines, see-through things and the interface. One
    // flush, not more: each costs the threads a pass over every tile and a wait for the slowest,
    // and this thread a wake-up of each of them. A second one after the ground and the stands
    // (meant to start the fill while the players are set up) cost the threads a tenth more CPU
    // per frame and measured slower in the match, in open play and in the dunk alike. None at all
    // helps only while the machine is busy: on a quiet one the overlap is worth more. Moving the
    // shadows or outlines before the flush measured slower too (less left to overlap with). Never
    // on a GPU: on a tiler a flush in mid-frame can force the tiles out to memory and back.
    DrawItems(opaque, Phase::Opaque);
    if (softwareRasteriser) glFlush();
    DrawItems(shadows, Phase::Shadow);
    if (!blobs.empty()) {
        for (const DrawItem& it : blobs) DrawDynamicItem(it, *blobMaterial);
    }
    DrawItems(outlines, Phase::Outline);
    DrawItems(transparent, Phase::Transparent);
    state.SetStencilShadow(false);
    glBindVertexArray(0);
}

void Renderer::Impl::Collect(Scene& scene, Camera& cam, const CameraBasis& basis) {
    opaque.clear();
    transparent.clear();
    outlines.clear();
    shadows.clear();
    blobs.clear();
    dyn.clear();
    const Frustum fr = cam.frustum();
    const unsigned mask = cam.cullingMask;
    static const int kOnOff = Shader::PropertyToID("_ONOFF");
    static const int kOutline = Shader::PropertyToID("_OutLineRange");
    for (RenderComponent* rc : RenderComponent::Live()) {
        GameObject* go = rc->gameObject();
        if (go->scene() != &scene) continue;
        const int layer = go->layer();
        if (layer < 0 || layer > 31 || !(mask & (1u << layer))) continue;
        const Bounds b = rc->worldBounds();
        if (!fr.Intersects(b)) {
            ++stats.culled;
            continue;
        }
        const float depth = Vec3::Dot(b.center - basis.position, basis.forward);
        const auto& mats = rc->sharedMaterials();
        switch (rc->kind()) {
            case RenderKind::Mesh:
            case RenderKind::SkinnedMesh: {
                const bool skinned = rc->kind() == RenderKind::SkinnedMesh;
                const Mesh* mesh = skinned ? static_cast<SkinnedMeshRenderer*>(rc)->sharedMesh.get()
                                           : static_cast<MeshRenderer*>(rc)->mesh.get();
                const std::vector<MeshLod>& lods =
                    skinned ? static_cast<SkinnedMeshRenderer*>(rc)->lods : static_cast<MeshRenderer*>(rc)->lods;
                const Mesh* hull = mesh;
                if (mesh && !lods.empty()) {
                    const float size = cam.ScreenSize(b);
                    hull = OutlineMeshForScreenSize(mesh, lods, size);
                    mesh = MeshForScreenSize(mesh, lods, size);
                }
                if (!mesh || mesh->indices.empty()) break;
                const size_t subs = mesh->submeshCount();
                for (size_t i = 0; i < subs && i < mats.size(); ++i) {
                    const Material* m = mats[i].get();
                    if (!m || !m->shader()) continue;
                    const Shader* sh = m->DrawShader();
                    const int queue = sh == m->shader() ? m->renderQueue() : sh->renderQueue();
                    DrawItem it{queue, depth, rc, mesh, m, static_cast<uint32_t>(i), 0, 0, mesh->GetSubMesh(i).indexCount, sh};
                    (it.queue <= RenderQueue::OpaqueLast ? opaque : transparent).push_back(it);
                    if (sh->hasOutline() && m->GetFloat(kOnOff) > 0.5f && m->GetFloat(kOutline) > 0.f) {
                        DrawItem o = it;
                        o.mesh = hull;
                        outlines.push_back(o);
                    }
                }
                if (rc->castShadows && QualitySettings::shadowDistance > 0.f &&
                    depth <= QualitySettings::shadowDistance) {
                    // A flat dark shape on the ground: the lightest level of detail draws it as
                    // well as the full mesh, for a fraction of its vertices (the shadow pass is a
                    // third of what a player costs the thread that hands the frame over).
                    const Mesh* sm = mesh;
                    if (!lods.empty() && lods.back().mesh && !lods.back().mesh->indices.empty())
                        sm = lods.back().mesh.get();
                    shadows.push_back({0, depth, rc, sm, shadowMaterial.get(), 0, 0, 0, sm->silhouetteIndices()});
                }
                break;
            }
            case RenderKind::Particles: {
                auto* ps = static_cast<ParticleSystem*>(rc);
                if (ps->particleCount() == 0) break;
                const Material* m = !mats.empty() && mats[0] && mats[0]->shader() ? mats[0].get() : particleDefault.get();
                uint32_t first = static_cast<uint32_t>(dyn.size() / 4);
                uint32_t n = static_cast<uint32_t>(AppendParticleQuads(*ps, basis, dyn));
                if (n) transparent.push_back({m->renderQueue(), depth, rc, nullptr, m, 0, first, n, n * 6});
                break;
            }
            case RenderKind::Trail: {
                auto* tr = static_cast<TrailRenderer*>(rc);
                const Material* m = !mats.empty() && mats[0] && mats[0]->shader() ? mats[0].get() : particleDefault.get();
                uint32_t first = static_cast<uint32_t>(dyn.size() / 4);
                uint32_t n = static_cast<uint32_t>(AppendTrailQuads(*tr, basis, Time::time, dyn));
                if (n) transparent.push_back({m->renderQueue(), depth, rc, nullptr, m, 0, first, n, n * 6});
                break;
            }
            case RenderKind::BlobShadow: {
                uint32_t first = static_cast<uint32_t>(dyn.size() / 4);
                uint32_t n = static_cast<uint32_t>(AppendBlobQuad(*static_cast<BlobShadow*>(rc), dyn));
                if (n) blobs.push_back({0, depth, rc, nullptr, blobMaterial.get(), 0, first, n, n * 6});
                break;
            }
        }
    }
}

void Renderer::Impl::PackDynamic() {
    // A dozen dust puffs or speed lines of one texture sit next to each other once sorted by
    // depth, each its own system; drawn from one contiguous run of quads they are one call,
    // in the same order, so nothing drawn changes but the calls (each a state check and a
    // hand-over that a software rasteriser's one submitting thread pays for).
    if (dyn.empty()) return;
    dynPacked.clear();
    auto take = [&](DrawItem& it) {
        const uint32_t first = static_cast<uint32_t>(dynPacked.size() / 4);
        const auto from = dyn.begin() + static_cast<std::ptrdiff_t>(it.firstQuad) * 4;
        dynPacked.insert(dynPacked.end(), from, from + static_cast<std::ptrdiff_t>(it.quadCount) * 4);
        it.firstQuad = first;
    };
    for (DrawItem& it : blobs) take(it);
    size_t out = 0;
    for (size_t i = 0; i < transparent.size(); ++i) {
        DrawItem it = transparent[i];
        if (it.quadCount > 0) {
            take(it);
            DrawItem* prev = out > 0 ? &transparent[out - 1] : nullptr;
            if (prev && prev->quadCount > 0 && prev->material == it.material &&
                prev->firstQuad + prev->quadCount == it.firstQuad) {
                prev->quadCount += it.quadCount;
                prev->indexCount += it.indexCount;
                continue;
            }
        }
        transparent[out++] = it;
    }
    transparent.resize(out);
    dyn.swap(dynPacked);
}

void Renderer::Impl::DrawItems(const std::vector<DrawItem>& items, Phase phase) {
    for (const DrawItem& it : items) {
        if (it.quadCount > 0)
            DrawDynamicItem(it, *it.material);
        else
            DrawMeshItem(it, phase);
    }
}

void Renderer::Impl::DrawMeshItem(const DrawItem& it, Phase phase) {
    const bool skinned = it.rc->kind() == RenderKind::SkinnedMesh;
    const Mesh* mesh = it.mesh;
    if (!mesh->EnsureUploaded()) return;
    const Shader* shader = it.shader ? it.shader : it.material->shader();
    const bool useSkin = skinned && mesh->skinned();
    ShaderVariant variant{useSkin, useSkin && mesh->rigidSkin(), false, fog};
    if (phase != Phase::Outline && shader->hasUntexturedVariant())
        variant.untextured = it.material->ResolveTexture(Material::MainTexId()).texture == BuiltinTextures::White().get();
    static const int kFlat = Shader::PropertyToID("_Flat");
    if (phase != Phase::Outline && shader->hasFlatVariant()) variant.flat = it.material->GetFloat(kFlat) > 0.5f;
    const GpuProgram* prog =
        shader->Program(phase == Phase::Outline ? ShaderPass::Outline : ShaderPass::Main, variant);
    if (!prog) return;
    const ShaderPassDesc& pass = phase == Phase::Outline ? *shader->desc().outline : shader->desc().main;
    const Mat4& model = it.rc->transform()->localToWorldMatrix();
    const bool flip = !useSkin && Determinant3(model) < 0;
    state.SetPass(pass, flip);
    state.SetStencilShadow(phase == Phase::Shadow);
    state.UseProgram(prog);
    state.BindMaterial(prog, *it.material);
    if (useSkin) {
        static_cast<SkinnedMeshRenderer*>(it.rc)->ComputeSkinMatrices(palette);
        if (prog->bones >= 0 && !palette.empty())
            glUniformMatrix4fv(prog->bones, static_cast<GLsizei>(palette.size()), GL_FALSE, palette[0].m);
    } else {
        if (prog->model >= 0) glUniformMatrix4fv(prog->model, 1, GL_FALSE, model.m);
        if (prog->normalMat >= 0) {
            float n[9];
            NormalMatrix(model, n);
            glUniformMatrix3fv(prog->normalMat, 1, GL_FALSE, n);
        }
    }
    glBindVertexArray(mesh->vertexArray());
    if (phase == Phase::Shadow) {
        // Every submesh's silhouette parts at once.
        const uint32_t n = mesh->silhouetteIndices();
        if (n == 0) return;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n), GL_UNSIGNED_INT, nullptr);
        stats.triangles += static_cast<int>(n / 3);
    } else {
        SubMesh sm = phase == Phase::Outline ? mesh->GetSilhouetteSubMesh(it.submesh) : mesh->GetSubMesh(it.submesh);
        if (sm.indexCount == 0) return;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(sm.firstIndex) * sizeof(uint32_t)));
        stats.triangles += static_cast<int>(sm.indexCount / 3);
    }
    ++stats.drawCalls;
}

void Renderer::Impl::DrawDynamicItem(const DrawItem& it, const Material& m) {
    const Shader* shader = m.shader();
    if (!shader) return;
    const GpuProgram* prog = shader->Program(ShaderPass::Main);
    if (!prog) return;
    state.SetPass(shader->desc().main, false);
    state.SetStencilShadow(false);
    state.UseProgram(prog);
    state.BindMaterial(prog, m);
    glBindVertexArray(dynVao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(it.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(it.firstQuad) * 6 * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(it.quadCount * 2);
}

const Texture* Renderer::Impl::TextureFor(const UITextureRef& ref) {
    if (ref.renderTarget) return static_cast<const Texture*>(ref.renderTarget);
    // An atlas is drawn here, the first time a frame shows one of its sprites (or waits for the
    // background thread already drawing it): the first screen pays only for what it shows.
    const Image* image = ref.atlas ? &ref.atlas->GetImage() : ref.image;
    if (!image || image->Empty()) return BuiltinTextures::White().get();
    auto it = imageTextures.find(image);
    if (it == imageTextures.end()) {
        auto t = std::make_shared<Texture>("ui image", image->width, image->height);
        t->SetExternalImage(image, ref.version);
        it = imageTextures.emplace(image, ImageTexture{ref.version, std::move(t), frameNumber}).first;
    } else if (it->second.version != ref.version) {
        it->second.texture->SetExternalImage(image, ref.version);
        it->second.version = ref.version;
    }
    it->second.lastUsed = frameNumber;
    return it->second.texture.get();
}

void Renderer::Impl::DrawOverlays() {
    // Pictures not drawn for a while (closed dialogs, replaced labels) give their texture back.
    if (frameNumber % 120 == 0)
        std::erase_if(imageTextures, [this](const auto& kv) { return frameNumber - kv.second.lastUsed > 240; });
    if (overlays.empty()) return;
    const int sw = screenArea[2], sh = screenArea[3];
    state.Invalidate();
    // Two programs: with the per-pixel clip test, and without it for quads wholly inside their
    // clip rectangle (nearly all of them).
    struct UiProgram {
        const Material* material;
        const GpuProgram* program = nullptr;
        int texUnit = -1;
    } programs[2] = {{uiUnclippedMaterial.get()}, {uiMaterial.get()}};
    for (UiProgram& p : programs) {
        const Shader* sh = p.material->shader();
        p.program = sh ? sh->Program(ShaderPass::Main) : nullptr;
        if (!p.program) return;
        for (const GpuProgram::Uniform& u : p.program->uniforms)
            if (u.type == PropertyType::Texture && u.unit >= 0) p.texUnit = u.unit;
    }
    // A list whose owner went (a HUD replaced by a menu) is forgotten before it is read.
    std::erase_if(overlays, [](const Overlay& o) { return o.owned && !o.owner; });
    for (const Overlay& overlay : overlays) {
        const UIDrawList* list = overlay.list;
        const auto& quads = list->quads;
        if (quads.empty()) continue;
        stats.uiQuads += static_cast<int>(quads.size());
        ui.clear();
        uiClipped.clear();
        for (const UIQuad& q : quads) {
            const uint8_t col[4] = {B(q.color.r), B(q.color.g), B(q.color.b), B(q.color.a)};
            bool inside = true;
            for (const UIVertex& v : q.v) {
                inside = inside && q.clip.Contains(v.pos);
                ui.push_back({{v.pos.x, v.pos.y},
                              {v.uv.x, 1.f - v.uv.y},  // the interface's v runs down; GL's runs up
                              {col[0], col[1], col[2], col[3]},
                              {q.clip.x0, q.clip.y0, q.clip.x1, q.clip.y1}});
            }
            uiClipped.push_back(inside ? 0 : 1);
        }
        EnsureQuadIndices(static_cast<uint32_t>(quads.size()));
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.size() * sizeof(UiVertex)), ui.data(), GL_STREAM_DRAW);
        const float hw = list->layoutWidth * 0.5f, hh = list->layoutHeight * 0.5f;
        const Mat4 proj = Mat4::Ortho(-hw, hw, -hh, hh, -1, 1);
        std::memcpy(frame.viewProj, proj.m, sizeof frame.viewProj);
        Copy4(frame.viewport, static_cast<float>(sw), static_cast<float>(sh), 0, 0);
        UploadFrame();
        glBindVertexArray(uiVao);
        state.SetPass(uiMaterial->shader()->desc().main, false);  // both programs blend alike
        state.SetStencilShadow(false);
        // Batches of consecutive quads that share a texture and the need for the clip test.
        size_t start = 0;
        while (start < quads.size()) {
            const Texture* tex = TextureFor(quads[start].texture);
            const uint8_t clipped = uiClipped[start];
            size_t end = start + 1;
            while (end < quads.size() && quads[end].texture == quads[start].texture && uiClipped[end] == clipped)
                ++end;
            const UiProgram& p = programs[clipped];
            state.UseProgram(p.program);
            state.BindMaterial(p.program, *p.material);
            if (p.texUnit >= 0) tex->Bind(p.texUnit);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - start) * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(start * 6 * sizeof(uint32_t)));
            ++stats.drawCalls;
            start = end;
        }
    }
    glBindVertexArray(0);
    state.Invalidate();
}

}  // namespace rr
