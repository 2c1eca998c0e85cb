// Materials and the shader registry: the engine's generic shaders and a game's own registered
// beside them, property defaults, values that survive a shader switch, per-renderer copies,
// render queues.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

// A shader the way a game registers its own: an outlined one with a flash and a second texture.
Shader* OutlinedShader() {
    static const bool registered = [] {
        ShaderDesc d;
        d.name = "Test/Outlined";
        d.properties = {TextureProperty("_MainTex"),
                        TextureProperty("_MinTex"),
                        ColorProperty("_Color", Color4::White()),
                        FloatProperty("_White", 0.f),
                        FloatProperty("_ONOFF", 1.f),
                        FloatProperty("_OutLineRange", 0.03f)};
        d.outline = ShaderPassDesc{};
        return Shader::Register(std::move(d));
    }();
    EXPECT_TRUE(registered);
    return Shader::Find("Test/Outlined");
}

TEST(Shaders, TheEngineBringsItsGenericShadersAndTheirProperties) {
    struct Want {
        const char* shader;
        std::vector<const char*> props;
    };
    const Want wants[] = {
        {"Unlit/Texture", {"_MainTex", "_Color"}},
        {"Unlit/Scroll", {"_ScrollX", "_ScrollY", "_MainTex"}},
        {"Particles/Additive", {"_MainTex", "_TintColor"}},
        {"Particles/Alpha", {"_MainTex"}},
        {"UI/Default", {"_MainTex"}},
        {"UI/Unclipped", {"_MainTex"}},
        {"Hidden/PlanarShadow", {}},
    };
    for (const Want& w : wants) {
        Shader* s = Shader::Find(w.shader);
        ASSERT_NE(s, nullptr) << w.shader;
        for (const char* p : w.props)
            EXPECT_NE(s->FindProperty(Shader::PropertyToID(p)), nullptr) << w.shader << " " << p;
    }
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
    // A game's shaders are its own: none of them is built in.
    EXPECT_EQ(Shader::Find("Rim/Toon"), nullptr);
}

TEST(Shaders, AGameRegistersItsOwnAndANameIsTakenOnce) {
    Shader* s = OutlinedShader();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->hasOutline());
    EXPECT_EQ(Shader::Find("Test/Outlined"), s);
    ShaderDesc again;
    again.name = "Test/Outlined";
    EXPECT_FALSE(Shader::Register(again));
    ShaderDesc builtin;
    builtin.name = "Unlit/Texture";
    EXPECT_FALSE(Shader::Register(builtin));
}

TEST(Materials, ValuesDefaultToTheShaderAndSurviveASwitch) {
    ASSERT_NE(OutlinedShader(), nullptr);
    Material m("Test/Outlined");
    EXPECT_FLOAT_EQ(m.GetFloat("_ONOFF"), 1.f);
    EXPECT_FLOAT_EQ(m.GetFloat("_White"), 0.f);
    EXPECT_EQ(m.renderQueue(), RenderQueue::Geometry);
    auto minTex = Texture::Solid("min", Color4::Hex(0x336699));
    m.SetTexture("_MinTex", minTex);
    m.SetFloat("_White", 0.5f);
    const unsigned v = m.version();
    // The low-quality skin: switch to "Unlit/Texture" and show "_MinTex" as "_MainTex".
    m.SetShader(Shader::Find("Unlit/Texture"));
    m.SetTexture("_MainTex", m.GetTexture("_MinTex"));
    EXPECT_GT(m.version(), v);
    EXPECT_EQ(m.mainTexture(), minTex);
    EXPECT_FLOAT_EQ(m.GetFloat("_White"), 0.5f);  // kept, though the new shader has no use for it
    EXPECT_TRUE(m.HasProperty("_White"));
    EXPECT_FALSE(m.HasProperty("_Nothing"));
    m.SetRenderQueue(3007);
    EXPECT_EQ(m.renderQueue(), 3007);
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.renderQueue(), RenderQueue::Geometry);
}

TEST(Materials, TextureOffsetsAndUnknownShaders) {
    Material m("Unlit/Scroll");
    m.SetMainTextureOffset({0.25f, -0.5f});
    EXPECT_EQ(m.mainTextureOffset(), (Vec2{0.25f, -0.5f}));
    Material::TextureSlot s = m.ResolveTexture(Material::MainTexId());
    EXPECT_FLOAT_EQ(s.st[2], 0.25f);
    EXPECT_FLOAT_EQ(s.st[3], -0.5f);
    EXPECT_EQ(s.texture, BuiltinTextures::White().get());  // nothing set: white
    Material none("No/Such/Shader");
    EXPECT_EQ(none.shader(), nullptr);
    EXPECT_FLOAT_EQ(none.GetFloat("_Alpha"), 0.f);
}

// A see-through prop with a solid form is drawn by it only at full strength: faded, or without
// a solid form, it stays blended.
struct SolidCase {
    const char* name;
    bool solidForm;
    float alpha;
    const char* drawnBy;
};
void PrintTo(const SolidCase& c, std::ostream* os) { *os << c.name; }
class SolidForm : public ::testing::TestWithParam<SolidCase> {};

TEST_P(SolidForm, AFadeablePropIsDrawnSolidOnlyAtFullStrength) {
    const SolidCase c = GetParam();
    Material m("Particles/Alpha");
    if (c.solidForm) m.SetSolidForm(Shader::Find("Unlit/Texture"));
    m.SetFloat("_Alpha", c.alpha);
    ASSERT_NE(m.DrawShader(), nullptr);
    EXPECT_EQ(m.DrawShader()->name(), c.drawnBy);
    EXPECT_EQ(m.shader()->name(), "Particles/Alpha");  // the material itself is left as it was
}

INSTANTIATE_TEST_SUITE_P(Materials, SolidForm,
                         ::testing::Values(SolidCase{"FullStrength", true, 1.f, "Unlit/Texture"},
                                           SolidCase{"HalfFaded", true, 0.5f, "Particles/Alpha"},
                                           SolidCase{"AlmostFull", true, 0.99f, "Particles/Alpha"},
                                           SolidCase{"NoSolidForm", false, 1.f, "Particles/Alpha"}),
                         [](const ::testing::TestParamInfo<SolidCase>& i) {
                             return std::string(i.param.name);
                         });

class RendererMaterials : public test::SceneTest {};

TEST_F(RendererMaterials, OwnCopiesKeepOnePlayersFlashToHimself) {
    ASSERT_NE(OutlinedShader(), nullptr);
    auto shared = std::make_shared<Material>("Test/Outlined");
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>(nullptr, shared);
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>(nullptr, shared);
    a->material()->SetFloat("_White", 1.f);
    EXPECT_FLOAT_EQ(a->sharedMaterial()->GetFloat("_White"), 1.f);
    EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_White"), 0.f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_White"), 0.f);
    EXPECT_EQ(a->material(), a->material());  // copied once, then kept
    EXPECT_EQ(b->sharedMaterial(), shared.get());
}

}  // namespace
}  // namespace rr
