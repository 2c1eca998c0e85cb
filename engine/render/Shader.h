#pragma once
// Shaders found by name, with the named properties that materials carry.
//
// A shader is a description (its passes' GLSL, blending, depth and culling, the default render
// queue and the properties with their defaults) registered under a name such as "Unlit/Texture".
// The engine's generic shaders (ShaderLibrary.cpp) are registered on first use; a game registers
// its own with Register at boot, before its first renderer starts. Programs are compiled when a
// renderer with a context starts (all of them, so a broken one stops the program at start-up
// rather than in the middle of a match), and again in a new context: a shader registered after
// that is compiled at its first draw.
//
// Property names are the uniform names in GLSL ("_MainTex", "_White"); a texture property "_X"
// also gets "_X_ST" (scale in xy, offset in zw).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace rr {

// Render queues, drawn in increasing order within each camera. Up to kQueueOpaqueLast the
// queue is drawn front to back (opaque and floor decals), above it back to front.
namespace RenderQueue {
inline constexpr int Background = 1000;  // the ground and what stands round it: drawn first
inline constexpr int Geometry = 2000;
inline constexpr int Decal = 2400;  // blended marks on the floor, drawn before the shadows
inline constexpr int AlphaTest = 2450;
inline constexpr int OpaqueLast = 2500;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

enum class PropertyType { Float, Color, Texture };
enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Front, Off };

struct ShaderProperty {
    std::string name;
    PropertyType type = PropertyType::Float;
    float floatValue = 0.f;
    Color4 colorValue{};
    TexturePtr textureValue;  // null: the white texture
};

// Declared properties with their defaults, as shader descriptions list them.
inline ShaderProperty TextureProperty(std::string name) {
    return {std::move(name), PropertyType::Texture, 0.f, {}, nullptr};
}
inline ShaderProperty ColorProperty(std::string name, Color4 c) {
    return {std::move(name), PropertyType::Color, 0.f, c, nullptr};
}
inline ShaderProperty FloatProperty(std::string name, float v) {
    return {std::move(name), PropertyType::Float, v, {}, nullptr};
}

struct ShaderPassDesc {
    std::string vertex;    // GLSL ES 3.00 bodies; the shared header (Frame block, attributes,
    std::string fragment;  // skinning and lighting helpers) is put in front of them
    BlendMode blend = BlendMode::Opaque;
    bool depthWrite = true;
    bool depthTest = true;
    CullMode cull = CullMode::Back;
    bool polygonOffset = false;  // pulled toward the camera: floor marks over the floor
};

struct ShaderDesc {
    std::string name;
    int renderQueue = RenderQueue::Geometry;
    std::vector<ShaderProperty> properties;
    ShaderPassDesc main;
    // The inverted-hull outline, drawn after all opaque objects while "_ONOFF" is not 0 and
    // "_OutLineRange" is above 0.
    std::optional<ShaderPassDesc> outline;
    bool skinning = false;   // also compiled for skinned meshes
    bool dynamic = false;    // for billboards and 2D quads: position, uv and colour only
};

// A one-pass shader description. `skinned`: also compiled for skinned meshes (the players'
// shaders only); each variant is one more program to compile at its first draw.
inline ShaderDesc MakeShaderDesc(const char* name, int queue, std::vector<ShaderProperty> props,
                                 const std::string& vs, const std::string& fs, bool skinned = false) {
    ShaderDesc d;
    d.name = name;
    d.renderQueue = queue;
    d.properties = std::move(props);
    d.main.vertex = vs;
    d.main.fragment = fs;
    d.skinning = skinned;
    return d;
}

enum class ShaderPass { Main = 0, Outline = 1 };

// The compiled forms of one shader pass. A shader cannot choose between them by branching per
// vertex or per pixel: a software rasteriser runs them in SIMD lanes and pays for both sides.
struct ShaderVariant {
    // Skinned meshes (when the shader supports skinning).
    bool skinned = false;
    // Every vertex on one bone at full weight (Mesh::rigidSkin): that bone without the blend.
    bool rigidSkin = false;
    // The material's "_MainTex" is the white default: no texture read. On a software rasteriser
    // the texture fetch is the dearest part of these shaders, and most of the court, the players
    // and the ball are coloured by vertex colours and "_Color" alone.
    bool untextured = false;
    // Distance fog (RenderSettings::fog). Without it the fog's sums and the value carried for it
    // to every pixel are left out altogether: a tenth of the showcase frame on a software
    // rasteriser.
    bool fog = false;
    // The material's "_Flat" is on: every triangle shaded with its own normal (main pass).
    bool flat = false;
};

struct GpuProgram;

class Shader {
public:
    explicit Shader(ShaderDesc desc);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // The shader of that name, or nothing (logged once per name).
    static Shader* Find(std::string_view name);
    // Adds a shader; false (and nothing added) when the name is taken.
    static bool Register(ShaderDesc desc);
    // Every registered shader, in the order registered.
    static const std::vector<std::unique_ptr<Shader>>& All();

    // Stable small integers for property names, shared by all shaders and materials.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    const std::string& name() const { return desc_.name; }
    int renderQueue() const { return desc_.renderQueue; }
    const ShaderDesc& desc() const { return desc_; }
    bool hasOutline() const { return desc_.outline.has_value(); }
    // The declared property, or nothing.
    const ShaderProperty* FindProperty(int id) const;

    // --- GPU side ------------------------------------------------------------------------------
    // The compiled program of a pass in a variant (see ShaderVariant). Compiles on first use in
    // the current context. A program that fails to compile or link is fatal.
    const GpuProgram* Program(ShaderPass pass, const ShaderVariant& variant = {}) const;
    // Whether the main texture can be left out (the shader declares "_MainTex" on meshes).
    bool hasUntexturedVariant() const { return untexturedVariant_; }
    // Whether the shader has fog to leave out (its passes use the fog helpers).
    bool hasFogVariant() const { return fogVariant_; }
    // Whether the shader has a faceted form (it declares "_Flat").
    bool hasFlatVariant() const { return flatVariant_; }
    // Compiles every pass and variant of every shader in the current context (fatal on failure).
    static void CompileAll();
    // Compiles up to `count` of the programs CompileAll would, that are not compiled yet in the
    // current context (in the order CompileAll goes). False once none is left.
    static bool CompileSome(int count);

    // What happens when a program fails: by default the message (shader name and the driver's
    // log) is logged as an error and the process exits with status 3. Tests may replace it; if
    // the handler returns, the shader draws nothing.
    using FatalHandler = void (*)(const std::string& message);
    static void SetFatalHandler(FatalHandler h);
    static constexpr int kFatalExitStatus = 3;

private:
    // Calls fn(pass, variant) for every program the shader has, in a fixed order; fn returns
    // false to stop there. False when it was stopped.
    template <typename F> bool ForEachProgram(F&& fn) const;
    // The slot of a pass in a variant (the variant cut down to what the shader has), or -1.
    int ProgramSlot(ShaderPass pass, const ShaderVariant& variant) const;
    ShaderDesc desc_;
    std::vector<int> propertyIds_;
    bool untexturedVariant_ = false;
    bool fogVariant_ = false;
    bool flatVariant_ = false;
    // By pass (main, outline), skin (none, blended, rigid), texture (with, without), fog (off,
    // on), shading (smooth, flat).
    static constexpr int kPrograms = 2 * 3 * 2 * 2 * 2;
    mutable std::unique_ptr<GpuProgram> programs_[kPrograms];
    mutable uint32_t epoch_ = 0;
    mutable bool failed_ = false;
};

// A linked program and where its uniforms are.
struct GpuProgram {
    unsigned id = 0;
    int model = -1, normalMat = -1, bones = -1;
    struct Uniform {
        int property;  // Shader::PropertyToID
        PropertyType type;
        int location;
        int stLocation;  // textures: "<name>_ST"
        int unit;        // textures: the texture unit
    };
    std::vector<Uniform> uniforms;
};

// Registers the engine's generic shaders (called by Find, Register and All on first use).
void RegisterBuiltinShaders();

}  // namespace rr
