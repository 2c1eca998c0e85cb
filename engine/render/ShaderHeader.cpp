/*
 * Puts together the GLSL that goes in front of a shader's own stage source: version, precision,
 * the variant's defines, then the shared declarations and helpers. The helpers choose their form
 * by those defines, so one pass source serves all its variants.
 */
#include "engine/render/ShaderHeader.h"

namespace rr::ShaderHeader {
namespace {

// Two matrices and eleven vec4s, 2*64 + 11*16 = 304 bytes, with no padding under std140. Order
// matters as much as size: FrameUniforms has to list the same members in the same sequence.
const char* kFrameBlock = R"(
layout(std140) uniform Frame {
    mat4 uViewProj;
    mat4 uView;
    vec4 uCameraPos;
    vec4 uLightDir;
    vec4 uLightColor;
    vec4 uSkyAmbient;
    vec4 uGroundAmbient;
    vec4 uTime;
    vec4 uViewport;
    vec4 uFogColor;
    vec4 uFogParams;
    vec4 uShadow;
    vec4 uShadowColor;
};
)";

// With DYNAMIC_VERTEX the mesh inputs are left out, which frees location 4 for the interface's
// clip rectangle. RIGID_SKIN is tested before SKINNED because a rigid variant defines both.
// Skinned forms ignore uModel, so the bone matrices must lead all the way to world space, and bone
// indices must stay below 32.
const char* kVertexBody = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
#ifndef DYNAMIC_VERTEX
layout(location = 1) in vec3 aNormal;
layout(location = 4) in vec3 aSmoothNormal;
layout(location = 5) in vec4 aBoneIndex;
layout(location = 6) in vec4 aBoneWeight;
uniform mat4 uModel;
uniform mat3 uNormalMat;
#ifdef SKINNED
uniform mat4 uBones[32];
#endif
// Object (or, skinned, bind-pose mesh) space to world.
mat4 ObjectToWorld() {
#if defined(RIGID_SKIN)
    // Every vertex of the mesh on one bone at full weight: a low-poly character of rigid parts.
    return uBones[int(aBoneIndex.x)];
#elif defined(SKINNED)
    // Rigid parts (one bone at full weight) skip the blend where lanes agree.
    if (aBoneWeight.x > 0.998) return uBones[int(aBoneIndex.x)];
    return uBones[int(aBoneIndex.x)] * aBoneWeight.x + uBones[int(aBoneIndex.y)] * aBoneWeight.y +
           uBones[int(aBoneIndex.z)] * aBoneWeight.z + uBones[int(aBoneIndex.w)] * aBoneWeight.w;
#else
    return uModel;
#endif
}
vec3 NormalToWorld(mat4 m, vec3 n) {
#ifdef SKINNED
    return normalize(mat3(m) * n);
#else
    return normalize(uNormalMat * n);
#endif
}
#endif
vec2 TransformUV(vec2 uv, vec4 st) { return uv * st.xy + st.zw; }
)";

// Shared by both stages: the court's materials are lit per vertex (their faces are flat, so it
// looks the same and saves the rasteriser a normal and the lighting on every pixel).
const char* kLighting = R"(
// Soft sky-to-ground ambient plus a gentle wrap of the key light: the low-poly facets read
// clearly without harsh black sides.
vec3 GentleLight(vec3 n) {
    float ndl = dot(n, uLightDir.xyz);
    float wrap = clamp(ndl * 0.6 + 0.4, 0.0, 1.0);
    vec3 ambient = mix(uGroundAmbient.rgb, uSkyAmbient.rgb, n.y * 0.5 + 0.5);
    return ambient + uLightColor.rgb * wrap;
}
// 0 near, up to the fog colour's alpha far away; 0 everywhere in the variant without fog (the
// compiler then drops the sums and whatever carried them).
float FogAmount(vec3 worldPos) {
#ifdef FOG
    float d = distance(worldPos, uCameraPos.xyz);
    return clamp((d - uFogParams.x) / max(uFogParams.y - uFogParams.x, 1e-3), 0.0, 1.0) * uFogColor.a;
#else
    return 0.0;
#endif
}
)";

// MainTex is a macro, so a shader that never uses it need not declare _MainTex. In ToonLight the
// key light's share runs from 0 facing away to 1 facing it; side on (ndl 0) the band is 0.104 and
// the wrap 0.5, giving 0.55*0.104 + 0.45*0.5, about 0.28.
const char* kFragmentBody = R"(
out vec4 fragColor;
// The main texture, or white in the untextured variant (ShaderVariant::untextured).
#ifdef UNTEXTURED
#define MainTex(uv) vec4(1.0)
#else
#define MainTex(uv) texture(_MainTex, uv)
#endif
// Two tones with a soft step: the toon look of the characters.
vec3 ToonLight(vec3 n) {
    float ndl = dot(n, uLightDir.xyz);
    float band = smoothstep(-0.05, 0.2, ndl);
    float wrap = clamp(ndl * 0.5 + 0.5, 0.0, 1.0);
    vec3 ambient = mix(uGroundAmbient.rgb, uSkyAmbient.rgb, n.y * 0.5 + 0.5);
    return ambient + uLightColor.rgb * (0.55 * band + 0.45 * wrap);
}
vec3 ApplyFog(vec3 c, vec3 worldPos) { return mix(c, uFogColor.rgb, FogAmount(worldPos)); }
)";

}  // namespace

// #version has to come first, and the defines before the blocks whose #ifdefs read them. Each
// define must end in a newline, or the next text would join its line.
std::string Vertex(const std::string& defines) {
    return std::string("#version 300 es\nprecision highp float;\nprecision highp int;\n") + defines + kFrameBlock +
           kVertexBody + kLighting;
}

// The lighting goes before the fragment body here, because ApplyFog calls FogAmount and GLSL needs
// a function declared before its use.
std::string Fragment(const std::string& defines) {
    return std::string("#version 300 es\nprecision highp float;\nprecision mediump int;\n") + defines +
           kFrameBlock + kLighting + kFragmentBody;
}

}  // namespace rr::ShaderHeader
