// The renderer with a real GL context (under Xvfb in the test run; skipped without a display):
// a marker lands on the pixel WorldToScreenPoint names, render targets receive their camera's
// picture, the interface is drawn on top, and a shader that does not compile stops the program
// with its name and the driver's message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/UIDrawList.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include <cairo.h>

#include "engine/ui/Atlas.h"
#include "engine/ui/AtlasBuilder.h"
#include "support/RenderGlFixture.h"

namespace rr {
namespace {

using test::HaveDisplay;

class RenderGl : public test::RenderGlTest {};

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
    CheckTexturedAndUntexturedColourTheirPixels({"Unlit/Texture"});
}

TEST_F(RenderGl, FogTintsWhatIsFarOnlyWhileItIsOn) { CheckFogTintsOnlyWhileItIsOn({"Unlit/Texture"}); }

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

TEST_F(RenderGl, AGroundShadowIsCastByTheLightestMeshWhateverTheDistance) {
    MakeCamera();
    const float before = QualitySettings::shadowDistance;
    QualitySettings::shadowDistance = QualitySettings::kUnlimited;
    MeshRenderer* m = Marker({0, 10, 0}, Color4::Hex(0xFF0000), 10.f);  // a box: 12 triangles
    m->castShadows = true;
    MeshBuilder low;
    low.AddPlane(10.f, 10.f);  // 2
    m->lods.push_back({low.BuildShared("low"), 0.03f});
    Frame();
    QualitySettings::shadowDistance = before;
    EXPECT_EQ(renderer->stats().triangles, 12 + 2) << "the full box near, its shadow from the plane";
}

// Particle systems next to each other in the drawing order (back to front) with one material are
// one draw, each still drawn where it is; a system of another material between them splits the run.
struct ParticleRun {
    const char* name;
    int materialOf[3];  // of the systems from the back to the front
    int drawCalls;
};

class ParticleRuns : public test::RenderGlTest, public ::testing::WithParamInterface<ParticleRun> {};

TEST_P(ParticleRuns, ConsecutiveSystemsOfOneMaterialAreOneDraw) {
    Camera* cam = MakeCamera();
    const ParticleRun& run = GetParam();
    MaterialPtr materials[2];
    for (int i = 0; i < 2; ++i) {
        materials[i] = std::make_shared<Material>("Particles/Additive", "fx" + std::to_string(i));
        materials[i]->SetMainTexture(Texture::Solid("white", Color4::White()));
    }
    const Vec3 at[3] = {{-30, 0, 30}, {0, 0, 0}, {30, 0, -30}};  // from the back
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create("fx");
        go->transform()->SetPosition(at[i]);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->SetMaxParticles(4);
        ps->looping = false;
        ps->rateOverTime = 0.f;
        ps->startSpeed = 0.f;
        ps->startSize = 8.f;
        ps->startLifetime = 100.f;
        ps->shapeRadius = 0.f;
        ps->SetSharedMaterial(materials[run.materialOf[i]]);
        ps->Play();
        ps->Emit(2);
    }
    auto px = Frame();
    EXPECT_EQ(renderer->stats().drawCalls, run.drawCalls);
    for (const Vec3& p : at) {
        Vec3 s = cam->WorldToScreenPoint(p);
        EXPECT_GT(At(px, static_cast<int>(s.x), static_cast<int>(s.y))[0], 100) << "nothing at " << p.x;
    }
}

INSTANTIATE_TEST_SUITE_P(RenderGl, ParticleRuns,
                         ::testing::Values(ParticleRun{"AllOne", {0, 0, 0}, 1},
                                           ParticleRun{"SplitInTheMiddle", {0, 1, 0}, 3},
                                           ParticleRun{"LastApart", {0, 0, 1}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderGl, RigidAndBlendedSkinsFollowTheirBones) {
    CheckRigidAndBlendedSkinsFollowTheirBones("Unlit/Texture");
}

TEST_F(RenderGl, ABodyInSlowMotionIsDrawnSomewhereNewEveryFrameAndLeftWhereItWasSimulated) {
    // At a fifth of the speed the body is stepped once in six frames; what is drawn must still
    // move every frame, and between frames its transform must be the simulated pose.
    PhysicsWorld world(*scene);
    Camera* cam = MakeCamera();
    MeshRenderer* m = Marker({-8, 0, 0}, Color4::Hex(0xFF0000), 6.f);
    auto* body = m->gameObject()->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({120, 0, 0});
    Time::timeScale = 0.2f;
    auto centreX = [&](const std::vector<unsigned char>& px) {
        const GameArea& a = window->gameArea();
        double sum = 0, n = 0;
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x) {
                const unsigned char* c = px.data() + 4 * (static_cast<size_t>(y) * a.w + x);
                if (c[0] > 150 && c[1] < 80) sum += x, n += 1;
            }
        return n > 0 ? sum / n : -1.0;
    };
    const float dir =
        cam->WorldToScreenPoint({1, 0, 0}).x > cam->WorldToScreenPoint({0, 0, 0}).x ? 1.f : -1.f;
    double last = centreX(Frame());
    for (int f = 1; f < 30; ++f) {
        const double now = centreX(Frame());
        ASSERT_GE(now, 0.0) << "the body left the picture";
        // From the first step on (frame 6) the blend has two poses to move between.
        if (f > 6) {
            EXPECT_GT((now - last) * dir, 0.4) << "frame " << f << " drew the body where the last one did";
        }
        last = now;
        EXPECT_EQ(m->transform()->position(), body->position())
            << "the simulated pose is back after the frame";
    }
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
