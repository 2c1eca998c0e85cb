/*
 * Supplies GLSL text for a vertex-lit pass: the vertex stage works out light and fog at each
 * vertex, and the fragment stage puts the shared input declarations in front of its own main.
 */
#include "engine/render/ShaderStages.h"

namespace rr::ShaderStages {

const char* VertexLitVertex() {
    return R"(
uniform vec4 _MainTex_ST;
out vec2 vUV;
out vec4 vColor;
out float vFog;
void main() {
    mat4 m = ObjectToWorld();
    vec4 w = m * vec4(aPos, 1.0);
#ifdef UNLIT
    vColor = aColor;
#else
    vColor = vec4(aColor.rgb * GentleLight(NormalToWorld(m, aNormal)), aColor.a);
#endif
    vFog = FogAmount(w.xyz);
    vUV = TransformUV(aUV, _MainTex_ST);
    gl_Position = uViewProj * w;
}
)";
}

const char* VertexLitInputs() {
    return R"(
in vec2 vUV;
in vec4 vColor;
in float vFog;
uniform sampler2D _MainTex;
uniform vec4 _Color;
)";
}

// Returned by value because the text is joined at run time; the other two return string literals,
// which last as long as the program.
std::string VertexLitFragment() {
    return std::string(VertexLitInputs()) + R"(
void main() {
    vec4 c = MainTex(vUV) * _Color * vColor;
    fragColor = vec4(mix(c.rgb, uFogColor.rgb, vFog), 1.0);
}
)";
}

}  // namespace rr::ShaderStages
