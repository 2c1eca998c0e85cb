#pragma once
// Pieces of the court builder (CourtModel.cpp, CourtBasket.cpp, CourtStands.cpp).
#include <cstdint>
#include <vector>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/models/CourtModel.h"

namespace rr::court {

// A child object drawing `mesh` with `material`.
MeshRenderer* AddMeshObject(const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material);

// The basket standing at the +z end (rotated for the other): frame, board and rim in `solid`,
// the net in `net`. `low`: the far form, with half the segments round the rim and the net.
void AddBasket(const CourtStyle& style, MeshBuilder& solid, MeshBuilder& net, const Mat4& place, bool low = false);
// Below this screen size (the whole stand: the rim then some 60 pixels across a 1280-pixel
// view) a basket is drawn in its far form.
inline constexpr float kBasketLowDetailBelow = 0.2f;

// Tiers of seats and a crowd on them, in pieces placed at `offset` (culled one by one).
struct StandSegment {
    MeshPtr mesh;
    Vec3 offset;
};
// Submesh 0: the wall behind (plain colour); submesh 1: the tiers and the crowd on one slope,
// for StandsMaterial.
std::vector<StandSegment> BuildStands(const CourtStyle& style);
// "Rim/Stands" with the crowd's picture (empty seats when the style has no crowd).
MaterialPtr StandsMaterial(const CourtStyle& style);

// A net's diamond lattice (white threads on transparent).
TexturePtr NetTexture();

// Small repeatable randomness for the crowd and the floor.
struct Lcg {
    uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.f;
    }
};

}  // namespace rr::court
