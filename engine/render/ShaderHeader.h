#pragma once
// The GLSL put in front of every shader: the per-camera "Frame" block, the vertex inputs, the
// skinning palette and the lighting helpers. FrameUniforms mirrors the block (std140).
#include <string>

namespace rr {

struct FrameUniforms {
    float viewProj[16];
    float view[16];
    float cameraPos[4];
    float lightDir[4];      // xyz: toward the key light
    float lightColor[4];
    float skyAmbient[4];
    float groundAmbient[4];
    float time[4];          // x: scaled time, y: unscaled time
    float viewport[4];      // x, y: size in pixels
    float fogColor[4];      // a: 0 off, 1 on
    float fogParams[4];     // x: start, y: end distance
    float shadow[4];        // xyz: direction the light travels, w: the ground's height
    float shadowColor[4];
};
static_assert(sizeof(FrameUniforms) == 2 * 64 + 11 * 16);

namespace ShaderHeader {
std::string Vertex(const std::string& defines);
std::string Fragment(const std::string& defines);
}  // namespace ShaderHeader

}  // namespace rr
