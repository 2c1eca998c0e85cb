// The engine's generic shaders: "Unlit/Texture" (a texture, "_Color" and the vertex colour, lit by
// nothing), "Unlit/Scroll" (the same with the texture sliding over time), the particles, the
// characters' planar shadow and the interface. A game's own shaders are registered by the game
// (Shader::Register), built on the same stages (ShaderStages.h) and the shared header.
#include "engine/render/Shader.h"
#include "engine/render/ShaderStages.h"

namespace rr {
namespace {

const std::string kScrollFragment = std::string(ShaderStages::VertexLitInputs()) + R"(
uniform float _ScrollX;
uniform float _ScrollY;
void main() {
    vec2 uv = vUV + fract(uTime.y * vec2(_ScrollX, _ScrollY));
    vec4 c = MainTex(uv) * _Color * vColor;
    fragColor = vec4(mix(c.rgb, uFogColor.rgb, vFog), 1.0);
}
)";

// Billboards and ribbons: already in world space.
const char* kDynamicVertex = R"(
uniform vec4 _MainTex_ST;
out vec2 vUV;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUV = TransformUV(aUV, _MainTex_ST);
    vColor = aColor;
    vWorld = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kParticleFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
void main() {
    vec4 c = texture(_MainTex, vUV) * vColor * _TintColor;
    fragColor = c;
}
)";

// The characters' flattened copy on the ground, along the key light.
const char* kPlanarShadowVertex = R"(
void main() {
    mat4 m = ObjectToWorld();
    vec4 w = m * vec4(aPos, 1.0);
    vec3 d = uShadow.xyz;
    float ground = uShadow.w;
    float above = max(w.y - ground, 0.0);
    vec3 p = w.xyz + d * (above / max(-d.y, 0.05));
    p.y = ground;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

const char* kPlanarShadowFragment = R"(
void main() { fragColor = uShadowColor; }
)";

// 2D quads of the interface in reference units; the clip rectangle rides on every vertex so
// panels with clipping do not break the batch. Quads wholly inside their rectangle (nearly all of
// them) are drawn by the form without UI_CLIP: no test, and two values fewer at every pixel.
const char* kUiVertex = R"(
out vec2 vUV;
out vec4 vColor;
#ifdef UI_CLIP
layout(location = 4) in vec4 aClip;
out vec2 vRef;
out vec4 vClip;
#endif
void main() {
    vUV = aUV;
    vColor = aColor;
#ifdef UI_CLIP
    vRef = aPos.xy;
    vClip = aClip;
#endif
    gl_Position = uViewProj * vec4(aPos.xy, 0.0, 1.0);
}
)";

const char* kUiFragment = R"(
in vec2 vUV;
in vec4 vColor;
#ifdef UI_CLIP
in vec2 vRef;
in vec4 vClip;
#endif
uniform sampler2D _MainTex;
void main() {
#ifdef UI_CLIP
    if (vRef.x < vClip.x || vRef.y < vClip.y || vRef.x > vClip.z || vRef.y > vClip.w) discard;
#endif
    fragColor = texture(_MainTex, vUV) * vColor;
}
)";

}  // namespace

void RegisterBuiltinShaders() {
    const Color4 white = Color4::White();
    const std::string vertexLit = ShaderStages::VertexLitVertex();
    // Also the game's low-quality character skin (the name is the one it looks up).
    Shader::Register(MakeShaderDesc(
        "Unlit/Texture", RenderQueue::Geometry, {TextureProperty("_MainTex"), ColorProperty("_Color", white)},
        std::string("#define UNLIT 1\n") + vertexLit, ShaderStages::VertexLitFragment(), true));
    Shader::Register(MakeShaderDesc("Unlit/Scroll", RenderQueue::Geometry,
                          {TextureProperty("_MainTex"), ColorProperty("_Color", white),
                           FloatProperty("_ScrollX", 0.f), FloatProperty("_ScrollY", 0.f)},
                          std::string("#define UNLIT 1\n") + vertexLit, kScrollFragment));
    for (int additive = 0; additive < 2; ++additive) {
        ShaderDesc d;
        d.name = additive ? "Particles/Additive" : "Particles/Alpha";
        d.renderQueue = RenderQueue::Transparent + (additive ? 100 : 0);
        d.properties = {TextureProperty("_MainTex"), ColorProperty("_TintColor", white)};
        d.main.vertex = kDynamicVertex;
        d.main.fragment = kParticleFragment;
        d.main.blend = additive ? BlendMode::Additive : BlendMode::Alpha;
        d.main.depthWrite = false;
        d.main.cull = CullMode::Off;
        d.dynamic = true;
        Shader::Register(std::move(d));
    }
    {
        ShaderDesc d;
        d.name = "Hidden/PlanarShadow";
        d.main.vertex = kPlanarShadowVertex;
        d.main.fragment = kPlanarShadowFragment;
        d.main.blend = BlendMode::Alpha;
        d.main.depthWrite = false;
        // Flattened along the light, the faces toward the light cover the whole shadow and come
        // out wound the same way seen from above; the faces away cover it a second time, wound
        // the other way. Culled, they cost neither set-up nor fill (the camera is always above
        // the ground). The stencil still stops the parts that overlap from darkening twice.
        d.main.cull = CullMode::Back;
        d.skinning = true;
        Shader::Register(std::move(d));
    }
    for (int clipped = 0; clipped < 2; ++clipped) {
        ShaderDesc d;
        d.name = clipped ? "UI/Default" : "UI/Unclipped";
        d.renderQueue = RenderQueue::Overlay;
        d.properties = {TextureProperty("_MainTex")};
        const std::string define = clipped ? "#define UI_CLIP 1\n" : "";
        d.main.vertex = define + kUiVertex;
        d.main.fragment = define + kUiFragment;
        d.main.blend = BlendMode::Alpha;
        d.main.depthWrite = false;
        d.main.depthTest = false;
        d.main.cull = CullMode::Off;
        d.dynamic = true;
        Shader::Register(std::move(d));
    }
}

}  // namespace rr
