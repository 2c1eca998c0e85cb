#pragma once
// Camera-facing quads built on the CPU each frame: particle billboards, trail ribbons and blob
// shadows. Four vertices per quad, drawn with the shared quad index pattern (0 1 2, 0 2 3).
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"

namespace rr {

class ParticleSystem;
class TrailRenderer;
class BlobShadow;

struct DynVertex {
    float pos[3];
    float uv[2];
    uint8_t color[4];
};
static_assert(sizeof(DynVertex) == 24);

struct CameraBasis {
    Vec3 position, right, up, forward;
};

// Each returns the number of quads appended.
int AppendParticleQuads(const ParticleSystem& ps, const CameraBasis& cam, std::vector<DynVertex>& out);
int AppendTrailQuads(const TrailRenderer& trail, const CameraBasis& cam, double now, std::vector<DynVertex>& out);
int AppendBlobQuad(const BlobShadow& blob, std::vector<DynVertex>& out);

}  // namespace rr
