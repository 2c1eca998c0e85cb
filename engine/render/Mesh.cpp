/*
 * Turns the CPU arrays of a mesh into one interleaved vertex buffer and keeps the GL copy in step
 * with them. Two counters steer this: version_ grows with each MarkDirty(), and epoch_ records
 * which GL context the buffer names came from. EnsureUploaded() compares both, validates the
 * arrays, fills in missing attributes and uploads; ReleaseGpu() deletes names only while their
 * context is current. Array edits must be followed by MarkDirty(), or the bounds, the rigid-skin
 * answer and the GPU copy stay as they were.
 */
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Gpu.h"

namespace rr {
namespace {

// One interleaved vertex: eleven floats (44 bytes) and three groups of four bytes (12) make 56
// without padding. EnsureUploaded() takes the attribute offsets from this layout, so a new field
// needs a glVertexAttribPointer call too.
struct GpuVertex {
    float pos[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
    float smooth[3];
    uint8_t bone[4];
    uint8_t weight[4];
};
static_assert(sizeof(GpuVertex) == 56);

// Clamps before scaling, as a colour above 1 would wrap in the byte; 0.5 gives 127.5, which lround
// takes to 128.
uint8_t ToByte(float v) {
    v = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
    return static_cast<uint8_t>(std::lround(v * 255.f));
}

// Normals averaged over every vertex that sits at the same place (to 1e-3 units): a flat-shaded
// box has three normals per corner, and pushing the outline hull along those splits it open.
std::vector<Vec3> SmoothNormals(const Mesh& m, const std::vector<Vec3>& normals) {
    // A position on a grid of 1/1000 unit: x = 0.1234 and x = 0.1231 both give 123 and share a
    // sum, while 0.1236 gives 124 and does not.
    struct Key {
        int64_t x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            // A hash collision costs only time, since operator== still compares all three
            // coordinates.
            return static_cast<size_t>(k.x * 73856093LL ^ k.y * 19349663LL ^ k.z * 83492791LL);
        }
    };
    auto key = [](const Vec3& p) {
        return Key{std::llround(p.x * 1000.0), std::llround(p.y * 1000.0), std::llround(p.z * 1000.0)};
    };
    std::unordered_map<Key, Vec3, KeyHash> sum;
    sum.reserve(m.positions.size());
    // At a box corner the normals (1,0,0), (0,1,0) and (0,0,1) add up to (1,1,1), so all three
    // vertices get about 0.577 on each axis and move together.
    for (size_t i = 0; i < m.positions.size(); ++i) sum[key(m.positions[i])] += normals[i];
    std::vector<Vec3> out(m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
        Vec3 n = sum[key(m.positions[i])].Normalized();
        // Opposite normals, as on the two sides of a thin sheet, cancel to zero; the vertex then
        // keeps its own normal.
        out[i] = n.SqrMagnitude() > 0 ? n : normals[i];
    }
    return out;
}

}  // namespace

Mesh::~Mesh() { ReleaseGpu(); }

// The GL names, epoch_ and version_ are left at their defaults, so the copy makes its own buffers
// and two meshes never delete the same ones.
Mesh::Mesh(const Mesh& o)
    : name(o.name), positions(o.positions), normals(o.normals), uvs(o.uvs), colors(o.colors),
      boneWeights(o.boneWeights), bindposes(o.bindposes), indices(o.indices), submeshes(o.submeshes),
      silhouetteIndexCount(o.silhouetteIndexCount), bounds_(o.bounds_) {}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    name = o.name;
    positions = o.positions;
    normals = o.normals;
    uvs = o.uvs;
    colors = o.colors;
    boneWeights = o.boneWeights;
    bindposes = o.bindposes;
    indices = o.indices;
    submeshes = o.submeshes;
    silhouetteIndexCount = o.silhouetteIndexCount;
    // This mesh keeps its own GL names; the raised version_ makes the next EnsureUploaded() refill
    // those buffers with the assigned data.
    MarkDirty();
    return *this;
}

// With no submesh list, every i yields the whole index range. Otherwise an i past the end yields
// an empty range.
SubMesh Mesh::GetSubMesh(size_t i) const {
    if (submeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
    return i < submeshes.size() ? submeshes[i] : SubMesh{};
}

bool Mesh::rigidSkin() const {
    // version_ starts at 1 and rigidVersion_ at 0, so the first call always scans the weights;
    // later calls reuse the answer until MarkDirty().
    if (rigidVersion_ != version_) {
        // Arrays edited without MarkDirty() keep the old answer, as the bounds do.
        rigid_ = !boneWeights.empty() &&
                 std::all_of(boneWeights.begin(), boneWeights.end(), [](const BoneWeight& w) { return w.weight[0] == 255; });
        rigidVersion_ = version_;
    }
    return rigid_;
}

uint32_t Mesh::silhouetteIndices() const {
    const uint32_t all = static_cast<uint32_t>(indices.size());
    return silhouetteIndexCount == 0 ? all : std::min(silhouetteIndexCount, all);
}

SubMesh Mesh::GetSilhouetteSubMesh(size_t i) const {
    SubMesh sm = GetSubMesh(i);
    const uint32_t end = silhouetteIndices();
    // Tested before the subtraction below, which is unsigned and would wrap. With end = 48, a
    // submesh {30, 60} is cut to 18 indices and one starting at 60 becomes {60, 0}.
    if (sm.firstIndex >= end) return {sm.firstIndex, 0};
    sm.indexCount = std::min(sm.indexCount, end - sm.firstIndex);
    return sm;
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from the first vertex, not from zero, keeps the origin out of the box of a mesh
    // that lies away from it.
    Vec3 mn = positions[0], mx = positions[0];
    for (const Vec3& p : positions) {
        mn = Vec3::Min(mn, p);
        mx = Vec3::Max(mx, p);
    }
    bounds_ = Bounds::FromMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3{});
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // This can run on arrays that Validate() has not seen, so a triangle with an index out of
        // range is skipped rather than read.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // The cross product is twice the triangle's area long: legs of 2 and 1 weigh 2, legs of 1
        // and 1 weigh 1. Leaving it unnormalised is what gives larger faces more say.
        Vec3 n = Vec3::Cross(positions[b] - positions[a], positions[c] - positions[a]);  // area-weighted
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) {
        Vec3 u = n.Normalized();
        // Vertices that no triangle uses, or whose faces cancel out, get Up so that no zero normal
        // is left.
        n = u.SqrMagnitude() > 0 ? u : Vec3::Up();
    }
}

void Mesh::MarkDirty() {
    RecalculateBounds();
    ++version_;
    // The arrays may be valid now, or wrong in a new way, so the next failed upload may log again.
    invalidLogged_ = false;
}

// Stops at the first rule broken and writes its reason to why, which is left untouched on success.
// An empty optional array passes, since the upload fills in a default for it.
bool Mesh::Validate(std::string* why) const {
    auto fail = [&](const char* w) {
        if (why) *why = w;
        return false;
    };
    const size_t n = positions.size();
    if (!normals.empty() && normals.size() != n) return fail("normals and positions differ in count");
    if (!uvs.empty() && uvs.size() != n) return fail("uvs and positions differ in count");
    if (!colors.empty() && colors.size() != n) return fail("colors and positions differ in count");
    if (!boneWeights.empty() && boneWeights.size() != n) return fail("bone weights and positions differ in count");
    if (indices.size() % 3 != 0) return fail("index count is not a multiple of 3");
    for (uint32_t i : indices)
        if (i >= n) return fail("an index is past the last vertex");
    // The sum is taken in size_t, because firstIndex + indexCount could wrap in 32 bits and appear
    // to fit.
    for (const SubMesh& s : submeshes)
        if (static_cast<size_t>(s.firstIndex) + s.indexCount > indices.size() || s.indexCount % 3 != 0)
            return fail("a submesh lies outside the indices");
    if (!boneWeights.empty()) {
        const size_t bones = bindposes.size();
        if (bones == 0 || bones > static_cast<size_t>(kMaxBones)) return fail("skinned mesh needs 1..32 bind poses");
        for (const BoneWeight& w : boneWeights)
            for (int k = 0; k < 4; ++k)
                if (w.weight[k] && w.index[k] >= bones) return fail("a bone index is past the bind poses");
    }
    return true;
}

// Const because the GL fields are a mutable cache; epoch_ is 0 until the first upload, so a mesh
// that was never drawn makes no GL calls here.
void Mesh::ReleaseGpu() const {
    // Names from another epoch belong to a context that is gone: never delete them.
    if (epoch_ != 0 && epoch_ == Gpu::Epoch()) {
        if (vao_) glDeleteVertexArrays(1, &vao_);
        if (vbo_) glDeleteBuffers(1, &vbo_);
        if (ibo_) glDeleteBuffers(1, &ibo_);
    }
    vao_ = vbo_ = ibo_ = 0;
    epoch_ = 0;
    uploadedVersion_ = 0;
}

bool Mesh::EnsureUploaded() const {
    if (!Gpu::Available()) return false;
    // The usual path on every draw: same context, same version, names present, nothing to do.
    if (epoch_ == Gpu::Epoch() && uploadedVersion_ == version_ && vao_) return true;
    std::string why;
    if (!Validate(&why)) {
        // Drawing retries each time, so the message is held back after the first until
        // MarkDirty().
        if (!invalidLogged_) Log::Error("mesh '", name, "' cannot be drawn: ", why);
        invalidLogged_ = true;
        return false;
    }
    if (epoch_ != Gpu::Epoch()) {
        vao_ = vbo_ = ibo_ = 0;  // stale names of an old context
        epoch_ = Gpu::Epoch();
    }
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
    }
    std::vector<Vec3> computed;
    const std::vector<Vec3>* nrm = &normals;
    // Past Validate() this means that normals is empty. They are computed on a temporary mesh, as
    // this method is const and the CPU arrays must stay as the caller left them.
    if (normals.size() != positions.size()) {
        Mesh tmp;
        tmp.positions = positions;
        tmp.indices = indices;
        tmp.RecalculateNormals();
        computed = std::move(tmp.normals);
        nrm = &computed;
    }
    std::vector<Vec3> smooth = SmoothNormals(*this, *nrm);
    std::vector<GpuVertex> verts(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        GpuVertex& v = verts[i];
        // Relies on x, y and z lying side by side in Vec3.
        std::memcpy(v.pos, &positions[i].x, sizeof v.pos);
        const Vec3& n = (*nrm)[i];
        v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
        Vec2 uv = uvs.empty() ? Vec2{} : uvs[i];
        v.uv[0] = uv.x, v.uv[1] = uv.y;
        Color4 c = colors.empty() ? Color4::White() : colors[i];
        v.color[0] = ToByte(c.r), v.color[1] = ToByte(c.g), v.color[2] = ToByte(c.b), v.color[3] = ToByte(c.a);
        v.smooth[0] = smooth[i].x, v.smooth[1] = smooth[i].y, v.smooth[2] = smooth[i].z;
        // A default BoneWeight is bone 0 at full weight, so unskinned meshes fill the same layout.
        BoneWeight w = boneWeights.empty() ? BoneWeight{} : boneWeights[i];
        std::memcpy(v.bone, w.index, 4);
        std::memcpy(v.weight, w.weight, 4);
    }
    // The vertex array must be bound first: it records the attribute pointers and the index buffer
    // binding made below.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GpuVertex)), verts.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(GpuVertex);
    auto at = [](size_t off) { return reinterpret_cast<const void*>(off); };
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, pos)));
    glEnableVertexAttribArray(kAttribNormal);
    glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(kAttribUv);
    glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(kAttribColor);
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(kAttribSmoothNormal);
    glVertexAttribPointer(kAttribSmoothNormal, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, smooth)));
    glEnableVertexAttribArray(kAttribBoneIndex);
    // Bone numbers are passed unnormalised, so byte 7 reaches the shader as 7.0; weights are
    // normalised, so 255 becomes 1.0.
    glVertexAttribPointer(kAttribBoneIndex, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, at(offsetof(GpuVertex, bone)));
    glEnableVertexAttribArray(kAttribBoneWeight);
    glVertexAttribPointer(kAttribBoneWeight, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(GpuVertex, weight)));
    // Unbound so that later buffer bindings elsewhere do not alter this mesh's vertex array.
    glBindVertexArray(0);
    uploadedVersion_ = version_;
    return Gpu::CheckErrors("mesh upload");
}

}  // namespace rr
