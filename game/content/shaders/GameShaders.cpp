// The game's own shaders, "Rim/...": the characters' toon look with its outline, the court's
// per-vertex lit materials, the painted floor boards and stands, the ball's shine, and the props
// and floor marks that fade. The engine keeps the generic ones ("Unlit/Texture", particles, the
// interface); these build on its stages (engine/render/ShaderStages.h) and shared header.
#include "game/content/shaders/GameShaders.h"

#include "engine/render/Shader.h"
#include "engine/render/ShaderStages.h"

namespace rr {
namespace {

// Meshes: world position, normal, uv, colour to the fragment stage.
const char* kMeshVertex = R"(
uniform vec4 _MainTex_ST;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec3 vWorld;
void main() {
    mat4 m = ObjectToWorld();
    vec4 w = m * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = NormalToWorld(m, aNormal);
    vUV = TransformUV(aUV, _MainTex_ST);
    vColor = aColor;
    gl_Position = uViewProj * w;
}
)";

const char* kMeshIn = R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D _MainTex;
uniform vec4 _Color;
)";

// "_Flat" 1 shades every triangle with its own normal, taken from the screen-space slopes of
// the position: the faceted low-poly look from meshes whose vertices are shared, a third of the
// vertices a faceted mesh needs (the vertex stage is what a software rasteriser pays most for).
// It is a variant (FLAT), not a branch: a software rasteriser would work out both normals.
const std::string kToonFragment = std::string(kMeshIn) + R"(
uniform float _White;
void main() {
    vec4 albedo = MainTex(vUV) * _Color * vColor;
#ifdef FLAT
    vec3 f = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 n = dot(f, uCameraPos.xyz - vWorld) < 0.0 ? -f : f;
#else
    vec3 n = normalize(vNormal);
#endif
    vec3 c = albedo.rgb * ToonLight(n);
    vec3 v = normalize(uCameraPos.xyz - vWorld);
    float rim = 1.0 - clamp(dot(n, v), 0.0, 1.0);
    c += rim * rim * rim * 0.22 * uLightColor.rgb * albedo.rgb;
    c = mix(c, vec3(1.0), clamp(_White, 0.0, 1.0));
    fragColor = vec4(ApplyFog(c, vWorld), 1.0);
}
)";

// The hull pushed out along the averaged normals by a width in pixels: "_OutLineRange" 0.03
// gives 3 pixels whatever the distance, so far players keep their outline. It is also pushed a
// little away from the camera (1.5 units at 0.03), so the hull of one part does not poke through
// the surface of the next one where parts meet; it shows at the silhouette only.
const char* kOutlineVertex = R"(
uniform float _OutLineRange;
out vec3 vWorld;
void main() {
    mat4 m = ObjectToWorld();
    vec4 w = m * vec4(aPos, 1.0);
    w.xyz += normalize(w.xyz - uCameraPos.xyz) * (_OutLineRange * 50.0);
    vWorld = w.xyz;
    vec3 n = NormalToWorld(m, aSmoothNormal);
    vec4 clip = uViewProj * w;
    vec2 dir = (uViewProj * vec4(n, 0.0)).xy * uViewport.xy;
    float len = length(dir);
    dir = len > 1e-6 ? dir / len : vec2(0.0);
    clip.xy += dir * (_OutLineRange * 100.0) * 2.0 / uViewport.xy * clip.w;
    gl_Position = clip;
}
)";

const char* kOutlineFragment = R"(
in vec3 vWorld;
uniform vec4 _OutlineColor;
void main() { fragColor = vec4(ApplyFog(_OutlineColor.rgb, vWorld), 1.0); }
)";

const std::string kTransparentFragment = std::string(ShaderStages::VertexLitInputs()) + R"(
uniform float _Alpha;
void main() {
    vec4 c = MainTex(vUV) * _Color * vColor;
    fragColor = vec4(mix(c.rgb, uFogColor.rgb, vFog), c.a * _Alpha);
}
)";

const std::string kBallFragment = std::string(kMeshIn) + R"(
uniform float _LightFlash;
void main() {
    vec4 albedo = MainTex(vUV) * _Color * vColor;
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos.xyz - vWorld);
    vec3 c = albedo.rgb * ToonLight(n);
    float shine = pow(max(dot(reflect(-uLightDir.xyz, n), v), 0.0), 24.0);
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 2.0);
    c += shine * 0.35 * uLightColor.rgb;
    c += max(_LightFlash, 0.0) * (vec3(0.45) + rim * vec3(0.8, 0.7, 0.4));
    fragColor = vec4(ApplyFog(c, vWorld), 1.0);
}
)";

// Floor boards across u: light and dark in turn, each drawn a little toward the middle tone by
// its own amount. Worked out per pixel rather than read from a texture: the floor is the largest
// surface on screen, and on a software rasteriser a texture read costs it more than this. A
// "_MainTex", if set, multiplies the tones.
// The fewest values to interpolate at every pixel of the largest surface: where across the
// boards, the texture's place and the fog; the light is taken once per triangle (a floor is
// flat, so its vertex colours are meant to be one per face).
const char* kBoardsVertex = R"(
uniform vec4 _MainTex_ST;
uniform float _Boards;
out vec2 vUV;
out float vBoard;
flat out vec3 vLight;
out float vFog;
void main() {
    mat4 m = ObjectToWorld();
    vec4 w = m * vec4(aPos, 1.0);
    vLight = aColor.rgb * GentleLight(NormalToWorld(m, aNormal));
    vFog = FogAmount(w.xyz);
    vUV = TransformUV(aUV, _MainTex_ST);
    vBoard = aUV.x * _Boards;
    gl_Position = uViewProj * w;
}
)";

const std::string kBoardsFragment = R"(
in vec2 vUV;
in float vBoard;
flat in vec3 vLight;
in float vFog;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _BoardLight;
uniform vec4 _BoardDark;
void main() {
    float n = floor(vBoard);
    float odd = n - 2.0 * floor(n * 0.5);
    float shade = fract(n * 0.618034 + 0.37) * 0.5;
    vec3 tone = mix(mix(_BoardLight.rgb, _BoardDark.rgb, odd), (_BoardLight.rgb + _BoardDark.rgb) * 0.5, shade);
    vec3 c = tone * MainTex(vUV).rgb * _Color.rgb * vLight;
    fragColor = vec4(mix(c, uFogColor.rgb, vFog), 1.0);
}
)";

// The stands seen from the court, painted on one slope: the front of the first tier with its
// bright edge, then the bands of the crowd, each tier's showing above the heads of the one in
// front. Steps of boxes would be strips of thin triangles across the screen, and a software
// rasteriser pays for every block of pixels along their edges; this is one quad a block.
// vUV: x along the stands in repeats of the crowd picture, y the height above the floor.
const std::string kStandsFragment = std::string(ShaderStages::VertexLitInputs()) + R"(
uniform vec4 _Seats;
uniform vec4 _Edge;
uniform float _Rise;
uniform float _Band;
void main() {
    float h = vUV.y;
    float first = _Rise + _Band;
    float t = h < first ? 0.0 : 1.0 + floor((h - first) / _Rise);
    vec2 uv = vec2(vUV.x + fract(t * 0.618034 + 0.37), (h - _Rise * (t + 1.0)) / _Band);
#ifdef UNTEXTURED
    vec3 crowd = _Seats.rgb;  // empty stands
#else
    vec3 crowd = texture(_MainTex, uv).rgb;
#endif
    vec3 c = h < _Rise ? _Seats.rgb : h < _Rise + 0.6 ? _Edge.rgb : crowd;
    c *= _Color.rgb * vColor.rgb;
    fragColor = vec4(mix(c, uFogColor.rgb, vFog), 1.0);
}
)";

}  // namespace

void RegisterGameShaders() {
    const Color4 white = Color4::White();
    {
        // The characters: two-tone light, a rim, the white flash, a dark outline.
        ShaderDesc d =
            MakeShaderDesc("Rim/Toon", RenderQueue::Geometry,
                 {TextureProperty("_MainTex"), TextureProperty("_MinTex"), ColorProperty("_Color", white),
                  FloatProperty("_White", 0.f), FloatProperty("_ONOFF", 1.f),
                  FloatProperty("_OutLineRange", 0.03f), FloatProperty("_Flat", 0.f),
                  ColorProperty("_OutlineColor", Color4::Hex(0x16121F))},
                 kMeshVertex, kToonFragment, true);
        ShaderPassDesc o;
        o.vertex = kOutlineVertex;
        o.fragment = kOutlineFragment;
        o.cull = CullMode::Front;
        d.outline = o;
        Shader::Register(std::move(d));
    }
    Shader::Register(MakeShaderDesc("Rim/Lit", RenderQueue::Geometry,
                          {TextureProperty("_MainTex"), ColorProperty("_Color", white)},
                          ShaderStages::VertexLitVertex(), ShaderStages::VertexLitFragment()));
    Shader::Register(
        MakeShaderDesc("Rim/Boards", RenderQueue::Geometry,
             {TextureProperty("_MainTex"), ColorProperty("_Color", white),
              ColorProperty("_BoardLight", Color4::Hex(0xE8B57A)),
              ColorProperty("_BoardDark", Color4::Hex(0xD29A5E)), FloatProperty("_Boards", 32.f)},
             kBoardsVertex, kBoardsFragment));
    Shader::Register(
        MakeShaderDesc("Rim/Stands", RenderQueue::Geometry,
             {TextureProperty("_MainTex"), ColorProperty("_Color", white),
              ColorProperty("_Seats", Color4::Hex(0x2B3A5C)), ColorProperty("_Edge", Color4::Hex(0xC8D4F0)),
              FloatProperty("_Rise", 9.f), FloatProperty("_Band", 13.f)},
             ShaderStages::VertexLitVertex(), kStandsFragment));
    Shader::Register(
        MakeShaderDesc("Rim/Ball", RenderQueue::Geometry,
             {TextureProperty("_MainTex"), ColorProperty("_Color", white), FloatProperty("_LightFlash", 0.f)},
             kMeshVertex, kBallFragment));
    {
        // See-through props (the basket the camera looks through): "_Alpha" fades them.
        ShaderDesc d =
            MakeShaderDesc("Rim/Transparent", RenderQueue::Transparent,
                 {TextureProperty("_MainTex"), ColorProperty("_Color", white), FloatProperty("_Alpha", 1.f)},
                 ShaderStages::VertexLitVertex(), kTransparentFragment, true);  // a player can be faded too
        d.main.blend = BlendMode::Alpha;
        d.main.depthWrite = false;
        Shader::Register(std::move(d));
    }
    {
        // Solid props that can fade (the basket the camera looks through): they keep writing
        // depth, so at full strength they look solid, at half strength one sees the court behind.
        ShaderDesc d =
            MakeShaderDesc("Rim/Fade", RenderQueue::Transparent - 10,
                 {TextureProperty("_MainTex"), ColorProperty("_Color", white), FloatProperty("_Alpha", 1.f)},
                 ShaderStages::VertexLitVertex(), kTransparentFragment, true);
        d.main.blend = BlendMode::Alpha;
        Shader::Register(std::move(d));
    }
    for (int zone = 0; zone < 2; ++zone) {
        // Marks on the floor: lines and logos ("Rim/Decal"), and the team zones ("Rim/Zone")
        // whose "_Color" is the team's colour and whose strength comes from "_Alpha".
        ShaderDesc d =
            MakeShaderDesc(zone ? "Rim/Zone" : "Rim/Decal", zone ? RenderQueue::Decal : RenderQueue::Decal + 10,
                 {TextureProperty("_MainTex"), ColorProperty("_Color", white),
                  FloatProperty("_Alpha", zone ? 0.5f : 1.f)},
                 ShaderStages::VertexLitVertex(), kTransparentFragment);
        d.main.blend = BlendMode::Alpha;
        d.main.depthWrite = false;
        d.main.polygonOffset = true;
        Shader::Register(std::move(d));
    }
}

}  // namespace rr
