// The renderer with a real GL context (under Xvfb in the test run; skipped without a display):
// a marker lands on the pixel WorldToScreenPoint names, render targets receive their camera's
// picture, the interface is drawn on top, and a shader that does not compile stops the program
// with its name and the driver's message.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/UIDrawList.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// One window for the whole suite: closing SDL's video and opening it again straight away is not
// reliable on every X server. Each test gets its own scene and renderer (a new GPU epoch, so
// every mesh, texture and program uploads again, as after a lost context).
class RenderGl : public test::SceneTest {
protected:
    static void SetUpTestSuite() {
        if (!HaveDisplay()) return;
        WindowConfig wc;
        wc.width = 270;
        wc.height = 480;
        window = Window::Open(wc, &openError).release();
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no display";
        ASSERT_TRUE(window) << openError;
        SceneTest::SetUp();  // resets the input, and with it the screen size: the window's again
        Input::SetScreenSize(window->gameArea().w, window->gameArea().h);
        renderer = std::make_unique<Renderer>(*scene, true);
    }
    void TearDown() override {
        if (!renderer) return;
        scene->Clear();
        renderer.reset();
        SceneTest::TearDown();
    }
    // One frame, and the picture (rows from the top).
    std::vector<unsigned char> Frame(const Color4& clear = Color4::Black()) {
        window->BeginFrame(clear);
        Step(1);
        std::vector<unsigned char> px;
        window->ReadPixels(px);
        window->EndFrame();
        return px;
    }
    const unsigned char* At(const std::vector<unsigned char>& px, int x, int yFromBottom) {
        const GameArea& a = window->gameArea();
        static const unsigned char outside[4] = {0, 0, 0, 0};
        EXPECT_TRUE(x >= 0 && x < a.w && yFromBottom >= 0 && yFromBottom < a.h) << x << "," << yFromBottom;
        if (x < 0 || x >= a.w || yFromBottom < 0 || yFromBottom >= a.h) return outside;
        return px.data() + 4 * (static_cast<size_t>(a.h - 1 - yFromBottom) * a.w + x);
    }
    Camera* MakeCamera() {
        GameObject* go = GameObject::Create("cam");
        go->transform()->SetPosition({0, 40, -120});
        go->transform()->LookAt({0, 0, 0});
        Camera* c = go->AddComponent<Camera>();
        c->backgroundColor = Color4::Black();
        c->nearClipPlane = 1.f;
        return c;
    }
    MeshRenderer* Marker(const Vec3& at, const Color4& c, float size = 4.f) {
        MeshBuilder b;
        b.AddBox({size, size, size});
        auto mat = std::make_shared<Material>("Unlit/Texture");
        mat->SetColor(c);
        GameObject* go = GameObject::Create("marker");
        go->transform()->SetPosition(at);
        return go->AddComponent<MeshRenderer>(b.BuildShared("marker"), mat);
    }
    static inline Window* window = nullptr;
    static inline std::string openError;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(RenderGl, AMarkerLandsWhereTheCameraMathsSaysItWill) {
    Camera* cam = MakeCamera();
    const Vec3 spots[] = {{30, 10, 20}, {-25, 0, -10}, {5, 30, 60}};
    for (const Vec3& p : spots) Marker(p, Color4::Hex(0xFF0000));
    auto px = Frame();
    for (const Vec3& p : spots) {
        Vec3 s = cam->WorldToScreenPoint(p);
        const unsigned char* c = At(px, static_cast<int>(s.x), static_cast<int>(s.y));
        EXPECT_GT(c[0], 200) << "no marker at " << s.x << "," << s.y;
        EXPECT_LT(c[1], 40);
    }
    const unsigned char* empty = At(px, 3, 3);
    EXPECT_LT(empty[0], 20);  // the corner keeps the clear colour
    EXPECT_GT(renderer->stats().drawCalls, 0);
}

TEST_F(RenderGl, BackFacesAreCulledAndFrontFacesDrawn) {
    // A box seen from outside must show; from inside its faces all point away and vanish.
    MakeCamera();
    Marker({0, 0, 0}, Color4::Hex(0x00FF00), 20.f);
    MeshRenderer* around = Marker({0, 40, -120}, Color4::Hex(0x0000FF), 30.f);  // the camera sits inside it
    (void)around;
    auto px = Frame();
    const GameArea& a = window->gameArea();
    const unsigned char* c = At(px, a.w / 2, a.h / 2);
    EXPECT_GT(c[1], 200);
    EXPECT_LT(c[2], 40);
}

TEST_F(RenderGl, MaterialsWithAndWithoutATextureBothColourTheirPixels) {
    // A material without a texture draws through the variant that reads none; one with a texture
    // through the one that does. In one frame, for the shaders of the court, the props and the
    // players: the colour comes from "_Color" in the first case and from the texture in the other.
    Camera* cam = MakeCamera();
    const char* shaders[] = {"Unlit/Texture", "Rim/Lit", "Rim/Toon"};
    struct Probe {
        Vec3 at;
        int channel;  // the one that must dominate
    };
    std::vector<Probe> probes;
    float x = -32.5f;
    for (const char* name : shaders) {
        for (int textured = 0; textured < 2; ++textured, x += 13.f) {
            MeshRenderer* m = Marker({x, 0, 0}, textured ? Color4::White() : Color4::Hex(0x00E000), 9.f);
            auto mat = std::make_shared<Material>(name);
            if (textured) {
                mat->SetMainTexture(Texture::Solid("red", Color4::Hex(0xE00000)));
            } else {
                mat->SetColor(Color4::Hex(0x00E000));
            }
            mat->SetFloat("_ONOFF", 0.f);  // no outline over the probe
            m->SetSharedMaterial(mat);
            probes.push_back({{x, 0, 0}, textured ? 0 : 1});
        }
    }
    auto px = Frame();
    for (size_t i = 0; i < probes.size(); ++i) {
        Vec3 s = cam->WorldToScreenPoint(probes[i].at);
        const unsigned char* c = At(px, static_cast<int>(s.x), static_cast<int>(s.y));
        const int other = probes[i].channel == 0 ? 1 : 0;
        EXPECT_GT(c[probes[i].channel], 90) << shaders[i / 2] << (i % 2 ? " textured" : " untextured");
        EXPECT_LT(c[other], c[probes[i].channel] / 2)
            << shaders[i / 2] << (i % 2 ? " textured" : " untextured");
    }
}

TEST_F(RenderGl, FogTintsWhatIsFarOnlyWhileItIsOn) {
    // Fog on draws through the variants with fog; off, through the ones without it. A fog that is
    // complete a unit away turns the markers (fogged per vertex and per pixel) into its colour.
    Camera* cam = MakeCamera();
    const float xs[] = {-20.f, 20.f};
    const char* shaders[] = {"Unlit/Texture", "Rim/Toon"};
    for (int i = 0; i < 2; ++i) {
        MeshRenderer* m = Marker({xs[i], 0, 0}, Color4::Hex(0x00E000), 12.f);
        auto mat = std::make_shared<Material>(shaders[i]);
        mat->SetColor(Color4::Hex(0x00E000));
        mat->SetFloat("_ONOFF", 0.f);
        mat->SetFloat("_Flat", 1.f);  // the faceted variant (the smooth one is checked above)
        m->SetSharedMaterial(mat);
    }
    RenderSettings& rs = RenderSettings::Current();
    const RenderSettings saved = rs;
    for (int on = 0; on < 2; ++on) {
        rs.fog = on != 0;
        rs.fogColor = Color4::Hex(0xE00000);
        rs.fogStart = 0.f;
        rs.fogEnd = 1.f;
        auto px = Frame();
        for (int i = 0; i < 2; ++i) {
            Vec3 s = cam->WorldToScreenPoint({xs[i], 0, 0});
            const unsigned char* c = At(px, static_cast<int>(s.x), static_cast<int>(s.y));
            EXPECT_GT(c[on ? 0 : 1], 150) << shaders[i] << (on ? " with fog" : " without fog");
            EXPECT_LT(c[on ? 1 : 0], 60) << shaders[i] << (on ? " with fog" : " without fog");
        }
    }
    rs = saved;
}

TEST_F(RenderGl, AFarObjectIsDrawnWithItsLighterMesh) {
    Camera* cam = MakeCamera();
    MeshRenderer* m = Marker({0, 0, 0}, Color4::Hex(0xFF0000), 10.f);  // a box: 12 triangles
    MeshBuilder low;
    low.AddPlane(10.f, 10.f);                            // 2
    m->lods.push_back({low.BuildShared("low"), 0.03f});  // 0.07 of the view here, 0.02 at 400
    Frame();
    EXPECT_EQ(renderer->stats().triangles, 12);
    m->transform()->SetPosition(cam->transform()->position() + cam->transform()->forward() * 400.f);
    Frame();
    EXPECT_EQ(renderer->stats().triangles, 2);
}

TEST_F(RenderGl, RigidAndBlendedSkinsFollowTheirBones) {
    // Two skinned boxes built at the origin, each bound to a bone carried elsewhere: one rigid
    // (the variant without the blend), one with a vertex split between two bones at one place
    // (the full blend). Both must be drawn where their bones are, with their outline hull too.
    Camera* cam = MakeCamera();
    const Vec3 spots[] = {{-30, 5, 10}, {30, 5, 10}};
    for (int blended = 0; blended < 2; ++blended) {
        MeshBuilder b;
        b.SetBone(0);
        b.AddBox({10, 10, 10});
        b.SetBindPoses({Mat4::Identity(), Mat4::Identity()});
        MeshPtr mesh = b.BuildShared("skinned box");
        if (blended) {
            mesh->boneWeights[0] = BoneWeight{{0, 1, 0, 0}, {128, 127, 0, 0}};
            mesh->MarkDirty();
        }
        ASSERT_EQ(mesh->rigidSkin(), !blended);
        auto mat = std::make_shared<Material>("Rim/Toon");
        mat->SetColor(Color4::Hex(0xFF0000));
        GameObject* go = GameObject::Create("skinned");
        auto* skin = go->AddComponent<SkinnedMeshRenderer>();
        skin->sharedMesh = mesh;
        skin->SetSharedMaterial(mat);
        for (int i = 0; i < 2; ++i) {
            GameObject* bone = GameObject::Create("bone", go->transform());
            bone->transform()->SetPosition(spots[blended]);
            skin->bones.push_back(bone->transform());
        }
        skin->rootBone = skin->bones[0];
        skin->localBounds = {{0, 0, 0}, {12, 12, 12}};
    }
    auto px = Frame();
    for (const Vec3& p : spots) {
        Vec3 s = cam->WorldToScreenPoint(p);
        const unsigned char* c = At(px, static_cast<int>(s.x), static_cast<int>(s.y));
        EXPECT_GT(c[0], 120) << "no box at " << s.x << "," << s.y;
        EXPECT_LT(c[1], 60);
    }
    const unsigned char* origin = At(px, static_cast<int>(cam->WorldToScreenPoint({0, 0, 0}).x),
                                     static_cast<int>(cam->WorldToScreenPoint({0, 0, 0}).y));
    EXPECT_LT(origin[0], 20);  // nothing left at the bind pose
}

TEST_F(RenderGl, InterfaceQuadsAreCutAtTheirClipRectangle) {
    // One quad reaches past its panel's clip rectangle and must be cut there; one lies inside its
    // rectangle and is drawn whole (through the program without the test).
    MakeCamera();
    UIDrawList ui;
    ui.layoutWidth = 270;
    ui.layoutHeight = 480;
    auto quad = [&](float x0, float y0, float x1, float y1, UIRect clip) {
        UIQuad q;
        q.v[0] = {{x0, y0}, {0, 1}};
        q.v[1] = {{x1, y0}, {1, 1}};
        q.v[2] = {{x1, y1}, {1, 0}};
        q.v[3] = {{x0, y1}, {0, 0}};
        q.color = Color4::White();
        q.clip = clip;
        ui.quads.push_back(q);
    };
    quad(-100, 50, 100, 100, {-50, 0, 50, 200});       // cut at x = +-50
    quad(-100, -100, 100, -50, {-120, -200, 120, 0});  // inside
    renderer->AddOverlay(&ui);
    auto px = Frame();
    renderer->RemoveOverlay(&ui);
    // Layout units are pixels here, from the centre.
    auto at = [&](int x, int y) { return At(px, x + 135, y + 240); };
    EXPECT_GT(at(0, 75)[0], 200);
    EXPECT_LT(at(-75, 75)[0], 20) << "drawn past the clip rectangle";
    EXPECT_LT(at(75, 75)[0], 20) << "drawn past the clip rectangle";
    EXPECT_GT(at(-90, -75)[0], 200);
    EXPECT_GT(at(90, -75)[0], 200);
}

TEST_F(RenderGl, ProgramsNotDrawnWithAreCompiledFromTheSecondFrameOn) {
    // A new renderer starts a new context epoch: nothing is compiled for it yet.
    EXPECT_TRUE(Shader::CompileSome(0));
    MakeCamera();
    Frame();
    EXPECT_TRUE(Shader::CompileSome(0)) << "the first frame compiled more than it drew with";
    int frames = 0;
    while (Shader::CompileSome(0) && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_FALSE(Shader::CompileSome(0));
}

TEST_F(RenderGl, AnAtlasIsDrawnWhenTheInterfaceFirstShowsIt) {
    MakeCamera();
    AtlasBuilder b("late", 256, 2);
    b.Add("green", 16, 16, [](cairo_t* cr, double, double) {
        cairo_set_source_rgb(cr, 0, 1, 0);
        cairo_paint(cr);
    });
    std::vector<Atlas> pages = b.Layout();
    const Atlas& atlas = pages.at(0);
    const UvRect uv = atlas.Uv(*atlas.Find("green"));
    UIDrawList ui;
    ui.layoutWidth = 270;
    ui.layoutHeight = 480;
    UIQuad q;
    q.texture.atlas = &atlas;
    q.v[0] = {{-50, -50}, {uv.u0, uv.v1}};
    q.v[1] = {{50, -50}, {uv.u1, uv.v1}};
    q.v[2] = {{50, 50}, {uv.u1, uv.v0}};
    q.v[3] = {{-50, 50}, {uv.u0, uv.v0}};
    q.color = Color4::White();
    q.clip = UIRect::Infinite();
    ui.quads.push_back(q);
    ASSERT_FALSE(atlas.IsDrawn());
    renderer->AddOverlay(&ui);
    auto px = Frame();
    renderer->RemoveOverlay(&ui);
    EXPECT_TRUE(atlas.IsDrawn());
    const unsigned char* centre = At(px, 135, 240);
    EXPECT_GT(centre[1], 200);
    EXPECT_LT(centre[0], 40);
}

TEST_F(RenderGl, ARenderTargetGetsItsCameraAndTheInterfaceShowsIt) {
    Camera* screen = MakeCamera();
    screen->cullingMask = 1u << 0;
    auto rt = std::make_shared<RenderTexture>("stage", 64, 64);
    GameObject* stageCam = GameObject::Create("stageCam");
    stageCam->transform()->SetPosition({1000, 0, -50});
    Camera* sc = stageCam->AddComponent<Camera>();
    sc->targetTexture = rt;
    sc->cullingMask = 1u << 5;
    sc->backgroundColor = Color4::Hex(0x0000FF);
    MeshRenderer* model = Marker({1000, 0, 0}, Color4::Hex(0x00FF00), 10.f);
    model->gameObject()->SetLayer(5);

    // The interface shows the target over the left half of the screen.
    UIDrawList ui;
    ui.layoutWidth = 270;
    ui.layoutHeight = 480;
    UIQuad q;
    q.texture.renderTarget = static_cast<const Texture*>(rt.get());
    q.v[0] = {{-135, -240}, {0, 1}};
    q.v[1] = {{0, -240}, {1, 1}};
    q.v[2] = {{0, 240}, {1, 0}};
    q.v[3] = {{-135, 240}, {0, 0}};
    q.color = Color4::White();
    q.clip = UIRect::Infinite();
    ui.quads.push_back(q);
    renderer->AddOverlay(&ui);
    auto px = Frame();
    renderer->RemoveOverlay(&ui);

    Image img;
    ASSERT_TRUE(rt->ReadPixels(img));
    const uint8_t* centre = img.At(32, 32);
    EXPECT_GT(centre[1], 200);  // the stage camera saw its model...
    EXPECT_LT(centre[2], 40);
    const uint8_t* corner = img.At(1, 1);
    EXPECT_GT(corner[2], 200);  // ...on its own background
    // ...and the main camera did not (layer 5 is not in its mask): the right half stays black.
    const GameArea& a = window->gameArea();
    const unsigned char* right = At(px, a.w * 3 / 4, a.h / 2);
    EXPECT_LT(right[1], 20);
    const unsigned char* shown = At(px, a.w / 4, a.h / 2);
    EXPECT_GT(shown[1], 200);
    // The target's top row is at the top of the widget (v runs down in the interface).
    const unsigned char* topLeft = At(px, 2, a.h - 3);
    EXPECT_GT(topLeft[2], 200);
}

void ExitOnBrokenShader() {
    WindowConfig wc;
    wc.width = 270;
    wc.height = 480;
    std::string error;
    auto w = Window::Open(wc, &error);
    if (!w) std::exit(0);  // cannot tell; the outer test fails on the status
    ShaderDesc d;
    d.name = "Broken/Shader";
    d.main.vertex = "void main() { gl_Position = vec4(0.0); }\n";
    d.main.fragment = "void main() { fragColor = undefinedThing; }\n";
    Shader::Register(std::move(d));
    Scene scene;
    Renderer r(scene, true);
    // Nothing draws with it, yet the renderer compiles every shader within its first frames:
    // the broken one must stop us there.
    for (int frame = 0; frame < 1000; ++frame) scene.Frame(1.f / 60.f);
    std::exit(0);
}

TEST(RenderGlDeath, ABrokenShaderStopsTheProgramWithItsNameAndTheDriversMessage) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitOnBrokenShader(), ::testing::ExitedWithCode(Shader::kFatalExitStatus),
                "Broken/Shader.*failed to build.*undefinedThing");
}

}  // namespace
}  // namespace rr
