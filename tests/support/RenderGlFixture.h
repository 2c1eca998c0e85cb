#pragma once
// The renderer with a real GL context, for the engine's tests and the game's (under Xvfb in the
// test run; skipped without a display): one window for the whole suite, a fresh scene and renderer
// per test, a frame read back, and checks that any shader with the engine's conventions must pass
// (the engine's tests run them on its generic shaders, the game's on its own).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "support/SceneFixture.h"

namespace rr::test {

inline bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// One window for the whole suite: closing SDL's video and opening it again straight away is not
// reliable on every X server. Each test gets its own scene and renderer (a new GPU epoch, so
// every mesh, texture and program uploads again, as after a lost context).
class RenderGlTest : public SceneTest {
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
    // A material without a texture draws through the variant that reads none; one with a texture
    // through the one that does. In one frame, for each shader: the colour comes from "_Color" in
    // the first case and from the texture in the other.
    void CheckTexturedAndUntexturedColourTheirPixels(const std::vector<const char*>& shaders) {
        Camera* cam = MakeCamera();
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

    // Fog on draws through the variants with fog; off, through the ones without it. A fog that is
    // complete a unit away turns the markers (fogged per vertex and per pixel) into its colour.
    // Two shaders at most, side by side.
    void CheckFogTintsOnlyWhileItIsOn(const std::vector<const char*>& shaders) {
        Camera* cam = MakeCamera();
        const float xs[] = {-20.f, 20.f};
        ASSERT_LE(shaders.size(), 2u);
        for (size_t i = 0; i < shaders.size(); ++i) {
            MeshRenderer* m = Marker({xs[i], 0, 0}, Color4::Hex(0x00E000), 12.f);
            auto mat = std::make_shared<Material>(shaders[i]);
            mat->SetColor(Color4::Hex(0x00E000));
            mat->SetFloat("_ONOFF", 0.f);
            mat->SetFloat("_Flat", 1.f);  // the faceted variant, where there is one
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
            for (size_t i = 0; i < shaders.size(); ++i) {
                Vec3 s = cam->WorldToScreenPoint({xs[i], 0, 0});
                const unsigned char* c = At(px, static_cast<int>(s.x), static_cast<int>(s.y));
                EXPECT_GT(c[on ? 0 : 1], 150) << shaders[i] << (on ? " with fog" : " without fog");
                EXPECT_LT(c[on ? 1 : 0], 60) << shaders[i] << (on ? " with fog" : " without fog");
            }
        }
        rs = saved;
    }

    // Two skinned boxes built at the origin, each bound to a bone carried elsewhere: one rigid
    // (the variant without the blend), one with a vertex split between two bones at one place
    // (the full blend). Both must be drawn where their bones are, with their outline hull too
    // when the shader has one.
    void CheckRigidAndBlendedSkinsFollowTheirBones(const char* shader) {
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
            auto mat = std::make_shared<Material>(shader);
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
            EXPECT_GT(c[0], 120) << shader << ": no box at " << s.x << "," << s.y;
            EXPECT_LT(c[1], 60);
        }
        const unsigned char* origin = At(px, static_cast<int>(cam->WorldToScreenPoint({0, 0, 0}).x),
                                         static_cast<int>(cam->WorldToScreenPoint({0, 0, 0}).y));
        EXPECT_LT(origin[0], 20) << shader << ": something left at the bind pose";
    }

    static inline Window* window = nullptr;
    static inline std::string openError;
    std::unique_ptr<Renderer> renderer;
};

}  // namespace rr::test
