#pragma once
// Building blocks of the court files: flat shapes painted on the floor, renderer objects, a few
// small pictures, and the court's measurements.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/court/CourtMood.h"
#include "game/content/world/CourtUnits.h"

namespace rr {

class GameObject;
class Transform;

namespace courtkit {

// Court units (CourtUnits.h). The playing area is 360 x 1020; the baskets stand over z = +-485 with
// the rim 48 high. The key is the dunk area of the tables (40 either side of the middle, from 400 to the
// baseline) and the arc runs at the middle of the shooting range (190 from the basket).
inline constexpr float kHalfWidth = CourtUnits::kHalfWidth;
inline constexpr float kHalfLength = CourtUnits::kHalfLength;
inline constexpr float kBasketZ = CourtUnits::kBasketZ;
inline constexpr float kRimHeight = CourtUnits::kRimHeight;
inline constexpr float kRimRadius = 5.5f;
inline constexpr float kKeyHalfWidth = 40.f;
inline constexpr float kKeyTop = 400.f;
inline constexpr float kArcRadius = 190.f;
inline constexpr float kArcSide = 170.f;  // the straight corner lines
inline constexpr float kLineWidth = 3.f;
// The ground round the block lies this far below the court's level (see BuildFloor), and the
// beach's shore below it.
inline constexpr float kGroundLevel = -0.25f;
inline constexpr float kShoreLevel = -0.6f;

// Flat shapes on a horizontal plane, one vertex colour each, gathered into one mesh.
class FlatPainter {
public:
    void Tri(const Vec3& a, const Vec3& b, const Vec3& c, const Color4& col);
    void Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color4& col);
    void Rect(float x0, float z0, float x1, float z1, float y, const Color4& col);
    // A simple polygon given in (x, z).
    void Polygon(const std::vector<Vec2>& xz, float y, const Color4& col);
    // A straight band of the given width between two points.
    void Line(Vec2 a, Vec2 b, float width, float y, const Color4& col);
    // A band along a circle: angles in degrees, 0 along +x, 90 along +z.
    void Arc(float cx, float cz, float radius, float width, float a0, float a1, int segments, float y,
             const Color4& col);
    void Disc(float cx, float cz, float radius, int segments, float y, const Color4& col);
    bool empty() const { return indices_.empty(); }
    MeshPtr Build(std::string name) const;

private:
    uint32_t Vertex(const Vec3& p, const Color4& c);
    std::vector<Vec3> positions_;
    std::vector<Color4> colors_;
    std::vector<uint32_t> indices_;
};

MaterialPtr MakeMaterial(const char* shader, const std::string& name, const Color4& color = Color4::White());
// A child object drawing `mesh` with `material`; nothing is made for an empty mesh.
MeshRenderer* AddRenderer(const char* name, Transform* parent, const MeshPtr& mesh,
                          const MaterialPtr& material);
GameObject* AddChild(const char* name, Transform* parent, const Vec3& position = {},
                     const Quat& rotation = Quat::Identity());

// Adds the back faces of every triangle (for see-through parts seen from both sides: nets,
// fences).
void MakeDoubleSided(Mesh& mesh);

// A diamond lattice of light threads on transparent, tiled `cells` times across the picture.
TexturePtr LatticeTexture(const Color4& thread, int cells);
// Horizontal light bands on a base colour (the sea's waves when scrolled).
TexturePtr WaveTexture(const Color4& base, const Color4& crest);

// Small repeatable randomness for crowds, windows and trees.
struct Lcg {
    uint32_t s;
    explicit Lcg(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    uint32_t Next() { return s = s * 1664525u + 1013904223u; }
    float Float() { return static_cast<float>(Next() >> 8) / 16777216.f; }  // [0, 1)
    float Range(float a, float b) { return a + (b - a) * Float(); }
    int Int(int n) { return static_cast<int>(Next() >> 8) % n; }
};

}  // namespace courtkit
}  // namespace rr
