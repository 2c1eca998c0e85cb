/*
 * Keeps two process-wide tables, shaders by name and property names as small integers, and builds
 * each shader's GL programs when they are asked for. A description enters through Register, is
 * found again by name, and Program turns one pass and variant into a linked program kept in a slot
 * of the shader. ProgramSlot, Program and ForEachProgram cut variants down by the same rules, so a
 * change to one has to be made in all three. Everything built belongs to one GL context, told
 * apart by Gpu::Epoch(); a new epoch empties the slots and clears an earlier failure.
 */
#include "engine/render/Shader.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <deque>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Gpu.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderHeader.h"

namespace rr {
namespace {

// is_transparent, with std::equal_to<>, lets the maps be searched with a string_view without
// building a std::string. It works because the standard gives a string and a view of the same
// characters equal hashes.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The vector owns the shaders and byName only points at them. Each shader is its own heap object,
// so those pointers survive the vector's growth.
struct Registry {
    std::vector<std::unique_ptr<Shader>> shaders;
    std::unordered_map<std::string, Shader*, NameHash, std::equal_to<>> byName;
    std::unordered_map<std::string, bool, NameHash, std::equal_to<>> missingLogged;
    bool builtinsDone = false;
};

// The built-in shaders go in during the first call, whoever makes it, so their names are already
// taken when a caller's own first Register checks for duplicates.
Registry& Reg() {
    static Registry r;
    if (!r.builtinsDone) {
        r.builtinsDone = true;  // before registering: Register() comes back here
        RegisterBuiltinShaders();
    }
    return r;
}

// An id is the index of its name in the deque. The map's keys are views into those same strings,
// so a name must never be removed or changed.
struct PropertyNames {
    std::deque<std::string> names;  // deque: references stay valid as it grows
    std::unordered_map<std::string_view, int, NameHash, std::equal_to<>> ids;
};
PropertyNames& Props() {
    static PropertyNames p;
    return p;
}

void DefaultFatal(const std::string& message) {
    Log::Error(message);
    std::exit(Shader::kFatalExitStatus);
}
Shader::FatalHandler g_fatal = DefaultFatal;

// GL's length counts the closing zero and is 0 when there is no log. The buffer therefore has at
// least one byte, and trimming the zeros and newlines at the end leaves it empty exactly when
// there is nothing to report.
std::string InfoLog(unsigned obj, bool program) {
    GLint len = 0;
    if (program)
        glGetProgramiv(obj, GL_INFO_LOG_LENGTH, &len);
    else
        glGetShaderiv(obj, GL_INFO_LOG_LENGTH, &len);
    std::string s(static_cast<size_t>(len > 1 ? len : 1), '\0');
    if (program)
        glGetProgramInfoLog(obj, len, nullptr, s.data());
    else
        glGetShaderInfoLog(obj, len, nullptr, s.data());
    while (!s.empty() && (s.back() == '\0' || s.back() == '\n')) s.pop_back();
    return s.empty() ? "(the driver gave no message)" : s;
}

// Gives a shader object the caller must delete, or 0 with the driver's log in `error`. The log is
// read before the object is deleted, since it goes with it.
unsigned CompileStage(GLenum stage, const std::string& src, std::string* error) {
    unsigned sh = glCreateShader(stage);
    const char* p = src.c_str();
    glShaderSource(sh, 1, &p, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + InfoLog(sh, false);
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}

}  // namespace

Shader::Shader(ShaderDesc desc) : desc_(std::move(desc)) {
    // propertyIds_ runs parallel to desc_.properties, and FindProperty relies on that, so it has
    // to be filled before the lookups below.
    for (const ShaderProperty& p : desc_.properties) propertyIds_.push_back(PropertyToID(p.name));
    untexturedVariant_ = !desc_.dynamic && FindProperty(PropertyToID("_MainTex")) != nullptr;
    // A plain text search: a mention of "Fog" in the pass's own source, even in a GLSL comment,
    // gives the shader fog variants and so doubles its programs. The shared header is not part of
    // this text and does not count.
    auto fogged = [](const ShaderPassDesc& p) {
        return p.vertex.find("Fog") != std::string::npos || p.fragment.find("Fog") != std::string::npos;
    };
    fogVariant_ = fogged(desc_.main) || (desc_.outline && fogged(*desc_.outline));
    flatVariant_ = FindProperty(PropertyToID("_Flat")) != nullptr;
}

Shader::~Shader() {
    // Program names mean something only in the context that made them. After a context change the
    // same number may belong to another object, so they are deleted only while their epoch is
    // current.
    if (epoch_ != 0 && epoch_ == Gpu::Epoch())
        for (auto& p : programs_)
            if (p && p->id) glDeleteProgram(p->id);
}

Shader* Shader::Find(std::string_view name) {
    Registry& r = Reg();
    auto it = r.byName.find(name);
    if (it != r.byName.end()) return it->second;
    auto logged = r.missingLogged.find(name);
    if (logged == r.missingLogged.end()) {
        r.missingLogged.emplace(std::string(name), true);
        Log::Warn("shader not found: ", name);
    }
    return nullptr;
}

bool Shader::Register(ShaderDesc desc) {
    Registry& r = Reg();
    if (desc.name.empty() || r.byName.count(desc.name)) {
        Log::Error("shader name empty or taken: '", desc.name, "'");
        return false;
    }
    auto s = std::make_unique<Shader>(std::move(desc));
    // The description has been moved into the shader, so the name is read from there. The raw
    // pointer is taken before the move below empties `s`.
    r.byName.emplace(s->name(), s.get());
    r.shaders.push_back(std::move(s));
    return true;
}

const std::vector<std::unique_ptr<Shader>>& Shader::All() { return Reg().shaders; }

int Shader::PropertyToID(std::string_view name) {
    PropertyNames& p = Props();
    auto it = p.ids.find(name);
    if (it != p.ids.end()) return it->second;
    p.names.emplace_back(name);
    int id = static_cast<int>(p.names.size() - 1);
    // The key views the stored copy, not the argument, whose characters may be gone after the
    // call.
    p.ids.emplace(std::string_view(p.names.back()), id);
    return id;
}

// An id that was never handed out, negative ones included, gives a static empty string, so the
// reference does not dangle.
const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    PropertyNames& p = Props();
    return id >= 0 && static_cast<size_t>(id) < p.names.size() ? p.names[static_cast<size_t>(id)] : none;
}

const ShaderProperty* Shader::FindProperty(int id) const {
    for (size_t i = 0; i < propertyIds_.size(); ++i)
        if (propertyIds_[i] == id) return &desc_.properties[i];
    return nullptr;
}

void Shader::SetFatalHandler(FatalHandler h) { g_fatal = h ? h : DefaultFatal; }

// Requests the shader does not support fall back to the plainer program, so callers may ask for
// any variant. Only an outline pass the shader lacks gives -1.
int Shader::ProgramSlot(ShaderPass pass, const ShaderVariant& variant) const {
    if (pass == ShaderPass::Outline && !desc_.outline) return -1;
    const int pi = static_cast<int>(pass);
    const bool skinned = variant.skinned && desc_.skinning;
    const bool rigidSkin = variant.rigidSkin && skinned;
    const bool untextured = variant.untextured && untexturedVariant_;
    const bool fog = variant.fog && fogVariant_;
    const bool flat = variant.flat && flatVariant_ && pass == ShaderPass::Main;  // outlines have no shading
    const int skin = rigidSkin ? 2 : skinned ? 1 : 0;
    // A mixed-radix number, flat changing fastest. Main pass, blended skin, textured, fog, smooth:
    // ((0*3+1)*2+0)*2+1 = 5, then 5*2+0 = slot 10.
    return (((pi * 3 + skin) * 2 + (untextured ? 1 : 0)) * 2 + (fog ? 1 : 0)) * 2 + (flat ? 1 : 0);
}

const GpuProgram* Shader::Program(ShaderPass pass, const ShaderVariant& variant) const {
    if (!Gpu::Available()) return nullptr;
    if (epoch_ != Gpu::Epoch()) {
        for (auto& p : programs_) p.reset();  // names of an old context: dropped, never deleted
        epoch_ = Gpu::Epoch();
        failed_ = false;
    }
    // One failed variant silences the whole shader, programs already built included, until a new
    // context clears the flag.
    if (failed_) return nullptr;
    const ShaderPassDesc* pd = pass == ShaderPass::Main ? &desc_.main : (desc_.outline ? &*desc_.outline : nullptr);
    const int index = ProgramSlot(pass, variant);
    if (!pd || index < 0) return nullptr;
    // The same cuts as in ProgramSlot: the defines must describe exactly the program that the slot
    // stands for.
    const bool skinned = variant.skinned && desc_.skinning;
    const bool rigidSkin = variant.rigidSkin && skinned;
    const bool untextured = variant.untextured && untexturedVariant_;
    const bool fog = variant.fog && fogVariant_;
    const bool flat = variant.flat && flatVariant_ && pass == ShaderPass::Main;
    auto& slot = programs_[index];
    if (slot) return slot.get();

    std::string defines;
    if (skinned) defines += "#define SKINNED 1\n";
    if (rigidSkin) defines += "#define RIGID_SKIN 1\n";
    if (untextured) defines += "#define UNTEXTURED 1\n";
    if (fog) defines += "#define FOG 1\n";
    if (flat) defines += "#define FLAT 1\n";
    if (pass == ShaderPass::Outline) defines += "#define OUTLINE_PASS 1\n";
    if (desc_.dynamic) defines += "#define DYNAMIC_VERTEX 1\n";
    std::string error;
    unsigned vs = CompileStage(GL_VERTEX_SHADER, ShaderHeader::Vertex(defines) + pd->vertex, &error);
    unsigned fs = vs ? CompileStage(GL_FRAGMENT_SHADER, ShaderHeader::Fragment(defines) + pd->fragment, &error) : 0;
    unsigned prog = 0;
    if (vs && fs) {
        prog = glCreateProgram();
        glAttachShader(prog, vs);
        glAttachShader(prog, fs);
        glLinkProgram(prog);
        GLint ok = 0;
        glGetProgramiv(prog, GL_LINK_STATUS, &ok);
        if (!ok) {
            error = "link: " + InfoLog(prog, true);
            glDeleteProgram(prog);
            prog = 0;
        }
    }
    // GL keeps shaders attached to a linked program alive until that program is deleted, so only
    // our own hold on them ends here.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!prog) {
        // Set before the handler runs: a handler that returns must not lead to another build and
        // another report at the next draw.
        failed_ = true;
        g_fatal("shader '" + desc_.name + "' (" + (pass == ShaderPass::Main ? "main" : "outline") + " pass" +
                (rigidSkin ? ", rigid skin" : skinned ? ", skinned" : "") + (untextured ? ", untextured" : "") +
                (fog ? ", fog" : "") + (flat ? ", flat" : "") + ") failed to build: " + error);
        return nullptr;
    }

    auto gp = std::make_unique<GpuProgram>();
    gp->id = prog;
    unsigned block = glGetUniformBlockIndex(prog, "Frame");
    // GLSL ES 3.00 cannot state a block's binding in its source, so it is fixed here: the Frame
    // buffer has to be bound at point 0.
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(prog, block, 0);
    gp->model = glGetUniformLocation(prog, "uModel");
    gp->normalMat = glGetUniformLocation(prog, "uNormalMat");
    gp->bones = glGetUniformLocation(prog, "uBones");
    // glUniform1i writes to the current program. Sampler units are stored in the program, so
    // setting them once here is enough.
    glUseProgram(prog);
    int unit = 0;
    for (size_t i = 0; i < desc_.properties.size(); ++i) {
        const ShaderProperty& p = desc_.properties[i];
        int loc = glGetUniformLocation(prog, p.name.c_str());
        int st = p.type == PropertyType::Texture ? glGetUniformLocation(prog, (p.name + "_ST").c_str()) : -1;
        if (loc < 0 && st < 0) continue;  // optimised away in this pass
        GpuProgram::Uniform u{propertyIds_[i], p.type, loc, st, -1};
        if (p.type == PropertyType::Texture && loc >= 0) {
            // Only samplers still in use take a unit: if the first of two textures was optimised
            // away, the second gets unit 0.
            u.unit = unit++;
            glUniform1i(loc, u.unit);
        }
        gp->uniforms.push_back(u);
    }
    // No program is current after a build, so a caller must bind its program after calling
    // Program, not before.
    glUseProgram(0);
    Gpu::CheckErrors("shader link");
    slot = std::move(gp);
    return slot.get();
}

template <typename F> bool Shader::ForEachProgram(F&& fn) const {
    for (int pass = 0; pass < 2; ++pass)
        for (int sk = 0; sk < 3; ++sk)
            for (int untex = 0; untex < 2; ++untex)
                for (int fog = 0; fog < 2; ++fog)
                    for (int flat = 0; flat < 2; ++flat) {
                        // Skips what ProgramSlot would fold into another slot, so no program is
                        // visited twice. With skinning, "_MainTex" and fog, but no outline or
                        // "_Flat", 3*2*2 = 12 remain.
                        if (sk && !desc_.skinning) continue;
                        if (pass == 1 && !desc_.outline) continue;
                        if (untex && !untexturedVariant_) continue;
                        if (fog && !fogVariant_) continue;
                        if (flat && (!flatVariant_ || pass == 1)) continue;
                        const ShaderVariant v{sk != 0, sk == 2, untex != 0, fog != 0, flat != 0};
                        if (!fn(static_cast<ShaderPass>(pass), v)) return false;
                    }
    return true;
}

void Shader::CompileAll() {
    for (const auto& s : All())
        s->ForEachProgram([&](ShaderPass pass, const ShaderVariant& v) {
            s->Program(pass, v);
            return true;
        });
}

bool Shader::CompileSome(int count) {
    if (!Gpu::Available()) return false;
    for (const auto& s : All()) {
        if (s->epoch_ == Gpu::Epoch() && s->failed_) continue;  // said so already (or a test let it pass)
        const bool finished = s->ForEachProgram([&](ShaderPass pass, const ShaderVariant& v) {
            // Programs that are ready cost nothing from `count`. The epoch is compared first, as
            // slots filled in an old context count as missing.
            if (s->epoch_ == Gpu::Epoch() && s->programs_[s->ProgramSlot(pass, v)]) return true;
            // Stops only at a missing program with nothing left to spend. With count 2 and three
            // missing, two are built and the result is true; with two missing, both are built and
            // it is already false.
            if (count <= 0) return false;
            --count;
            s->Program(pass, v);
            return true;
        });
        if (!finished) return true;
    }
    return false;
}

}  // namespace rr
