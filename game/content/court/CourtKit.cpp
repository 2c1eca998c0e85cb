/*
 * Gathers flat coloured triangles into meshes, hangs meshes and materials on scene objects, and
 * paints two small tiling pictures pixel by pixel. In the painter the shapes come down to Tri,
 * which settles the winding and hands its corners to Vertex, and Build copies what has gathered
 * into a Mesh. The painter never clears itself, so a second Build holds the first one's shapes as
 * well. LatticeTexture keeps its pictures for the life of the program, while WaveTexture paints a
 * new one on every call.
 */
#include "game/content/court/CourtKit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"

namespace rr::courtkit {

// Positions and colours grow together, so one index serves both arrays.
uint32_t FlatPainter::Vertex(const Vec3& p, const Color4& c) {
    positions_.push_back(p);
    colors_.push_back(c);
    return static_cast<uint32_t>(positions_.size() - 1);
}

void FlatPainter::Tri(const Vec3& a, const Vec3& b, const Vec3& c, const Color4& col) {
    // Front faces point up, whichever way round the corners were given.
    const bool up = Vec3::Cross(b - a, c - a).y >= 0;
    // Swapping the last two corners reverses the winding: (0,0,0), (1,0,0), (1,0,1) give a cross
    // product with y = -1 and are stored as a, c, b. Neighbouring triangles share no vertices, so
    // their colours do not blend across an edge.
    uint32_t ia = Vertex(a, col), ib = Vertex(up ? b : c, col), ic = Vertex(up ? c : b, col);
    indices_.insert(indices_.end(), {ia, ib, ic});
}

// Split along the a-c diagonal, so the corners must follow the outline in order, either way round,
// and the shape should be convex.
void FlatPainter::Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color4& col) {
    Tri(a, b, c, col);
    Tri(a, c, d, col);
}

void FlatPainter::Rect(float x0, float z0, float x1, float z1, float y, const Color4& col) {
    Quad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, col);
}

// The triangulation's indices point into xz, three to a triangle; a Vec2's y is the world z here.
void FlatPainter::Polygon(const std::vector<Vec2>& xz, float y, const Color4& col) {
    std::vector<uint32_t> tris = TriangulatePolygon(xz);
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vec2 &a = xz[tris[i]], &b = xz[tris[i + 1]], &c = xz[tris[i + 2]];
        Tri({a.x, y, a.y}, {b.x, y, b.y}, {c.x, y, c.y}, col);
    }
}

void FlatPainter::Line(Vec2 a, Vec2 b, float width, float y, const Color4& col) {
    Vec2 d = (b - a).Normalized();
    // The direction turned a quarter, half a width long. From (0, 0) to (10, 0) at width 3, n is
    // (0, 1.5) and the band covers z -1.5 to 1.5, ending flush at both points.
    Vec2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
    Quad({a.x + n.x, y, a.y + n.y}, {b.x + n.x, y, b.y + n.y}, {b.x - n.x, y, b.y - n.y},
         {a.x - n.x, y, a.y - n.y}, col);
}

void FlatPainter::Arc(float cx, float cz, float radius, float width, float a0, float a1, int segments,
                      float y, const Color4& col) {
    // The radius is the middle of the band: 190 at width 3 spans 188.5 to 191.5.
    const float ri = radius - width * 0.5f, ro = radius + width * 0.5f;
    for (int i = 0; i < segments; ++i) {
        // Both angles come from the segment's index, not a running sum, so one segment ends just
        // where the next starts and no gap opens.
        const float t0 =
            (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments)) * Mathf::Deg2Rad;
        const float t1 =
            (a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(segments)) * Mathf::Deg2Rad;
        const float c0 = std::cos(t0), s0 = std::sin(t0), c1 = std::cos(t1), s1 = std::sin(t1);
        Quad({cx + c0 * ri, y, cz + s0 * ri}, {cx + c0 * ro, y, cz + s0 * ro},
             {cx + c1 * ro, y, cz + s1 * ro}, {cx + c1 * ri, y, cz + s1 * ri}, col);
    }
}

void FlatPainter::Disc(float cx, float cz, float radius, int segments, float y, const Color4& col) {
    for (int i = 0; i < segments; ++i) {
        const float t0 = 2.f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        const float t1 = 2.f * Mathf::PI * static_cast<float>(i + 1) / static_cast<float>(segments);
        Tri({cx, y, cz}, {cx + std::cos(t0) * radius, y, cz + std::sin(t0) * radius},
            {cx + std::cos(t1) * radius, y, cz + std::sin(t1) * radius}, col);
    }
}

MeshPtr FlatPainter::Build(std::string name) const {
    auto m = std::make_shared<Mesh>(std::move(name));
    m->positions = positions_;
    m->colors = colors_;
    m->normals.assign(positions_.size(), Vec3::Up());
    m->uvs.resize(positions_.size());
    // Taken from the floor position, one repeat per 64 units, so a pattern runs on unbroken across
    // separate shapes.
    for (size_t i = 0; i < positions_.size(); ++i)
        m->uvs[i] = {positions_[i].x / 64.f, positions_[i].z / 64.f};
    m->indices = indices_;
    m->MarkDirty();
    return m;
}

MaterialPtr MakeMaterial(const char* shader, const std::string& name, const Color4& color) {
    auto m = std::make_shared<Material>(shader, name);
    m->SetColor(color);
    return m;
}

GameObject* AddChild(const char* name, Transform* parent, const Vec3& position, const Quat& rotation) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPositionAndRotation(position, rotation);
    return go;
}

MeshRenderer* AddRenderer(const char* name, Transform* parent, const MeshPtr& mesh,
                          const MaterialPtr& material) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    GameObject* go = GameObject::Create(name, parent);
    return go->AddComponent<MeshRenderer>(mesh, material);
}

void MakeDoubleSided(Mesh& mesh) {
    // Counted before the loop appends. An attribute array is doubled only if it matches the
    // positions, since a shorter one would be read past its end.
    const size_t n = mesh.positions.size();
    const bool hasN = mesh.normals.size() == n, hasUv = mesh.uvs.size() == n, hasC = mesh.colors.size() == n,
               hasW = mesh.boneWeights.size() == n;
    for (size_t i = 0; i < n; ++i) {
        mesh.positions.push_back(mesh.positions[i]);
        if (hasN) mesh.normals.push_back(-mesh.normals[i]);
        if (hasUv) mesh.uvs.push_back(mesh.uvs[i]);
        if (hasC) mesh.colors.push_back(mesh.colors[i]);
        if (hasW) mesh.boneWeights.push_back(mesh.boneWeights[i]);
    }
    const size_t tris = mesh.indices.size();
    // Here tris counts indices, not triangles. With 4 vertices, triangle 0, 1, 2 gains the back
    // face 4, 6, 5: the copied vertices in reverse winding, to agree with their negated normals.
    for (size_t t = 0; t + 2 < tris; t += 3) {
        const uint32_t off = static_cast<uint32_t>(n);
        mesh.indices.push_back(mesh.indices[t] + off);
        mesh.indices.push_back(mesh.indices[t + 2] + off);
        mesh.indices.push_back(mesh.indices[t + 1] + off);
    }
    // Submeshes set before the call are lost, so a split has to be made afterwards.
    mesh.submeshes.clear();
    mesh.MarkDirty();
}

TexturePtr LatticeTexture(const Color4& thread, int cells) {
    // Every net and fence of a kind is the same picture: painted once, shared (a court's baskets
    // and its fence would otherwise paint three at every start-up, headless too).
    static std::map<std::tuple<float, float, float, float, int>, TexturePtr> made;
    // A reference into the map: a new key starts as a null pointer, and the assignment at the end
    // fills the cache through it. cells must be above zero, as it divides the size.
    TexturePtr& shared = made[{thread.r, thread.g, thread.b, thread.a, cells}];
    if (shared) return shared;
    const int size = 128;
    Image img(size, size);
    const float cell = static_cast<float>(size) / static_cast<float>(cells);
    // With whole pixels to a cell, the remainder of a pixel's half-way point is the integer one
    // plus a half, exactly: no floating remainder per pixel.
    const int whole = size % cells == 0 ? size / cells : 0;
    // With 8 cells a cell is 16 pixels and rem(20) is 4.5; with 12 it is about 10.67 and fmod
    // takes over.
    auto rem = [&](int n) {
        return whole ? static_cast<float>(n % whole) + 0.5f : std::fmod(static_cast<float>(n) + 0.5f, cell);
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance to the nearest diagonal thread in either direction, in pixels.
            const float u = rem(x + y);
            // x - y goes down to -127, and both % and fmod would keep the minus sign. Adding 512
            // makes it positive without shifting the threads, since 512 is a whole number of
            // cells.
            const float v = rem(x - y + size * 4);
            const float d = std::min(std::min(u, cell - u), std::min(v, cell - v));
            // Solid up to 0.6 pixels from a thread's middle and gone from 1.6, which softens the
            // edge: a distance of 1.5 leaves 0.1.
            const float a = std::clamp(1.6f - d, 0.f, 1.f);
            uint8_t* p = img.At(x, y);
            // Transparent pixels carry the thread's colour too, so filtering at an edge does not
            // mix in another one.
            p[0] = static_cast<uint8_t>(thread.r * 255.f);
            p[1] = static_cast<uint8_t>(thread.g * 255.f);
            p[2] = static_cast<uint8_t>(thread.b * 255.f);
            p[3] = static_cast<uint8_t>(a * thread.a * 255.f);
        }
    shared = Texture::FromImage("Lattice", img, TextureFilter::Trilinear, TextureWrap::Repeat);
    return shared;
}

TexturePtr WaveTexture(const Color4& base, const Color4& crest) {
    const int size = 64;
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float fy = static_cast<float>(y) / size, fx = static_cast<float>(x) / size;
            // Four whole bands down the picture and one whole sway across it, so it tiles without
            // a seam both ways.
            const float w = 0.5f + 0.5f * std::sin((fy * 4.f + 0.15f * std::sin(fx * 6.2832f)) * 6.2832f);
            // Only the top of the wave shows: nothing up to 0.82, and at the peak of 1 a mix of
            // 0.9, never the full crest colour.
            const float t = std::clamp((w - 0.82f) * 5.f, 0.f, 1.f);
            Color4 c = Color4::Lerp(base, crest, t);
            uint8_t* p = img.At(x, y);
            p[0] = static_cast<uint8_t>(c.r * 255.f);
            p[1] = static_cast<uint8_t>(c.g * 255.f);
            p[2] = static_cast<uint8_t>(c.b * 255.f);
            p[3] = 255;
        }
    return Texture::FromImage("Waves", img, TextureFilter::Bilinear, TextureWrap::Repeat);
}

}  // namespace rr::courtkit
