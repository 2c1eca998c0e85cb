/*
 * Stores per-material overrides in small lists searched by property id and falls back to the
 * shader's defaults on reading. Setters bump the version, which GlState::BindMaterial compares to
 * decide whether to send the values again. The renderer's side reads through ResolveTexture and
 * DrawShader, which settle the fallbacks for textures and the choice of shader.
 */
#include "engine/render/Material.h"

namespace rr {

Material::Material(Shader* shader, std::string n) : name(std::move(n)), shader_(shader) {}
Material::Material(std::string_view shaderName, std::string n)
    : name(std::move(n)), shader_(Shader::Find(shaderName)) {}

int Material::ColorId() {
    // Looked up once, on the first call, then reused.
    static const int id = Shader::PropertyToID("_Color");
    return id;
}
int Material::MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

// The version changes too, because properties without an override now read the new shader's
// defaults.
void Material::SetShader(Shader* s) {
    shader_ = s;
    ++version_;
}

// A negative value hands the choice back to the shader's queue.
void Material::SetRenderQueue(int q) {
    queue_ = q;
    ++version_;
}

// The version rises even when the value is the same, so a redundant call still costs a resend.
void Material::SetFloat(int id, float v) {
    ++version_;
    for (auto& f : floats_)
        if (f.id == id) {
            f.v = v;
            return;
        }
    floats_.push_back({id, v});
}

float Material::GetFloat(int id) const {
    for (const auto& f : floats_)
        if (f.id == id) return f.v;
    if (shader_)
        if (const ShaderProperty* p = shader_->FindProperty(id)) return p->floatValue;
    return 0.f;
}

void Material::SetColor(int id, const Color4& c) {
    ++version_;
    for (auto& p : colors_)
        if (p.id == id) {
            p.v = c;
            return;
        }
    colors_.push_back({id, c});
}

Color4 Material::GetColor(int id) const {
    for (const auto& p : colors_)
        if (p.id == id) return p.v;
    if (shader_)
        if (const ShaderProperty* p = shader_->FindProperty(id)) return p->colorValue;
    return Color4::Clear();
}

Material::TexProp* Material::FindTex(int id) {
    for (auto& t : textures_)
        if (t.id == id) return &t;
    return nullptr;
}
const Material::TexProp* Material::FindTex(int id) const {
    for (const auto& t : textures_)
        if (t.id == id) return &t;
    return nullptr;
}
// Finds or adds the entry for an id. A new one has texSet false, so setting just a scale or offset
// leaves the shader's default texture in effect. The reference lasts only until the next entry is
// added, since the vector may move.
Material::TexProp& Material::TouchTex(int id) {
    ++version_;
    if (TexProp* t = FindTex(id)) return *t;
    textures_.push_back({id, nullptr, false});
    return textures_.back();
}

void Material::SetTexture(int id, TexturePtr t) {
    TexProp& p = TouchTex(id);
    p.tex = std::move(t);
    p.texSet = true;
}

TexturePtr Material::GetTexture(int id) const {
    // texSet tells a texture deliberately set to null from one never set: the former returns null
    // here instead of the shader's default.
    if (const TexProp* t = FindTex(id); t && t->texSet) return t->tex;
    if (shader_)
        if (const ShaderProperty* p = shader_->FindProperty(id)) return p->textureValue;
    return nullptr;
}

void Material::SetTextureOffset(int id, const Vec2& o) { TouchTex(id).offset = o; }
void Material::SetTextureScale(int id, const Vec2& s) { TouchTex(id).scale = s; }
Vec2 Material::GetTextureOffset(int id) const {
    const TexProp* t = FindTex(id);
    return t ? t->offset : Vec2{};
}
Vec2 Material::GetTextureScale(int id) const {
    const TexProp* t = FindTex(id);
    return t ? t->scale : Vec2{1, 1};
}

bool Material::HasProperty(std::string_view n) const {
    int id = Shader::PropertyToID(n);
    if (shader_ && shader_->FindProperty(id)) return true;
    for (const auto& f : floats_)
        if (f.id == id) return true;
    for (const auto& c : colors_)
        if (c.id == id) return true;
    // An entry created by a scale or offset alone counts as well.
    return FindTex(id) != nullptr;
}

// Packs st as scale x, scale y, offset x, offset y; untouched entries give (1, 1, 0, 0). The raw
// pointer owns nothing, so it must not outlive the material's or shader's hold on the texture.
Material::TextureSlot Material::ResolveTexture(int id) const {
    TextureSlot s{nullptr, {1, 1, 0, 0}};
    const TexProp* t = FindTex(id);
    if (t) {
        s.st[0] = t->scale.x, s.st[1] = t->scale.y, s.st[2] = t->offset.x, s.st[3] = t->offset.y;
        if (t->texSet) s.texture = t->tex.get();
    }
    // A texture explicitly set to null skips the shader's default and ends up white below.
    if (!s.texture && !(t && t->texSet) && shader_)
        if (const ShaderProperty* p = shader_->FindProperty(id)) s.texture = p->textureValue.get();
    if (!s.texture) s.texture = BuiltinTextures::White().get();
    return s;
}

const Shader* Material::DrawShader() const {
    static const int kAlpha = Shader::PropertyToID("_Alpha");
    // The small tolerance accepts an alpha that stops just short of 1, such as 0.9995. If neither
    // the material nor its shader has "_Alpha", GetFloat returns 0 and the solid form is not used.
    if (solidForm_ && GetFloat(kAlpha) >= 0.999f) return solidForm_;
    return shader_;
}

}  // namespace rr
