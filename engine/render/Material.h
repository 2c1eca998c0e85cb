#pragma once
// A shader and the values of its named properties: floats ("_White", "_Alpha"), colours
// ("_Color"), textures ("_MainTex") with their scale and offset, and a render queue.
//
// A value set on a material stays when its shader changes (switching a skin to "Unlit/Texture"
// keeps its textures); a property never set reads as the shader's default. Names go through
// Shader::PropertyToID; the id overloads skip the lookup in per-frame code.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Shader.h"

namespace rr {

class Material {
public:
    explicit Material(Shader* shader, std::string name = {});
    // Looks the shader up by name; an unknown name leaves the material without a shader (it
    // draws nothing and the lookup is logged).
    explicit Material(std::string_view shaderName, std::string name = {});
    Material(const Material& o) = default;
    Material& operator=(const Material& o) = default;

    std::string name;

    Shader* shader() const { return shader_; }
    void SetShader(Shader* s);
    // The material's own queue, or the shader's when none is set (-1).
    int renderQueue() const { return queue_ >= 0 ? queue_ : (shader_ ? shader_->renderQueue() : RenderQueue::Geometry); }
    void SetRenderQueue(int q);
    // A see-through material that is opaque at full strength ("_Alpha" 1, the texture and the
    // colours without alpha) can name the solid shader it then looks like: the renderer draws it
    // with that shader in its queue. A blended surface is shaded over everything behind it, a
    // solid one hides what is behind and is hidden by what is in front: on a software rasteriser
    // the difference is a layer of pixels (a backboard the dunk camera fills half the screen with).
    void SetSolidForm(Shader* s) { solidForm_ = s; }
    // The shader to draw with now: the solid form at full strength, else the material's own.
    const Shader* DrawShader() const;

    void SetFloat(int id, float v);
    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }

    void SetColor(int id, const Color4& c);
    void SetColor(std::string_view name, const Color4& c) { SetColor(Shader::PropertyToID(name), c); }
    Color4 GetColor(int id) const;
    Color4 GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }

    void SetTexture(int id, TexturePtr t);
    void SetTexture(std::string_view name, TexturePtr t) { SetTexture(Shader::PropertyToID(name), std::move(t)); }
    // The texture set, else the shader's default; null when neither has one.
    TexturePtr GetTexture(int id) const;
    TexturePtr GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    void SetTextureOffset(int id, const Vec2& offset);
    void SetTextureOffset(std::string_view name, const Vec2& o) { SetTextureOffset(Shader::PropertyToID(name), o); }
    void SetTextureScale(int id, const Vec2& scale);
    void SetTextureScale(std::string_view name, const Vec2& s) { SetTextureScale(Shader::PropertyToID(name), s); }
    Vec2 GetTextureOffset(int id) const;
    Vec2 GetTextureOffset(std::string_view name) const { return GetTextureOffset(Shader::PropertyToID(name)); }
    Vec2 GetTextureScale(int id) const;
    Vec2 GetTextureScale(std::string_view name) const { return GetTextureScale(Shader::PropertyToID(name)); }

    // The shader declares it, or a value was set on the material.
    bool HasProperty(std::string_view name) const;

    // "_Color" and "_MainTex", the common pair.
    Color4 color() const { return GetColor(ColorId()); }
    void SetColor(const Color4& c) { SetColor(ColorId(), c); }
    TexturePtr mainTexture() const { return GetTexture(MainTexId()); }
    void SetMainTexture(TexturePtr t) { SetTexture(MainTexId(), std::move(t)); }
    Vec2 mainTextureOffset() const { return GetTextureOffset(MainTexId()); }
    void SetMainTextureOffset(const Vec2& o) { SetTextureOffset(MainTexId(), o); }

    // Bumped by every change; the renderer skips re-sending an unchanged material.
    unsigned version() const { return version_; }

    static int ColorId();
    static int MainTexId();

    // For the renderer: the values that apply (material's, else shader's default).
    struct TextureSlot {
        const Texture* texture;
        float st[4];
    };
    TextureSlot ResolveTexture(int id) const;

private:
    struct FloatProp {
        int id;
        float v;
    };
    struct ColorProp {
        int id;
        Color4 v;
    };
    struct TexProp {
        int id;
        TexturePtr tex;
        bool texSet;
        Vec2 scale{1, 1};
        Vec2 offset{};
    };
    TexProp* FindTex(int id);
    const TexProp* FindTex(int id) const;
    TexProp& TouchTex(int id);

    Shader* shader_ = nullptr;
    Shader* solidForm_ = nullptr;
    int queue_ = -1;
    std::vector<FloatProp> floats_;
    std::vector<ColorProp> colors_;
    std::vector<TexProp> textures_;
    unsigned version_ = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace rr
