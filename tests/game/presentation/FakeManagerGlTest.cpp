// The model stage with a real GL context (under Xvfb in the test run; skipped without a
// display): the versus models and a court preview land in their textures, framed inside them,
// and nothing of the stage reaches the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "game/content/scene/ModelStage.h"
#include "game/presentation/FakeManager.h"
#include "tests/game/presentation/PresentationFixture.h"

namespace rr {
namespace {

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

class FakeManagerGl : public test::PresentationTest {
protected:
    static void SetUpTestSuite() {
        PresentationTest::SetUpTestSuite();
        if (!HaveDisplay()) return;
        WindowConfig wc;
        wc.width = 270;
        wc.height = 480;
        window = Window::Open(wc, &openError).release();
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
        PresentationTest::TearDownTestSuite();
    }
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no display";
        ASSERT_TRUE(window) << openError;
        PresentationTest::SetUp();
        Input::SetScreenSize(window->gameArea().w, window->gameArea().h);
        renderer = std::make_unique<Renderer>(*scene, true);
        scene->Own<AnimationSystem>();
        fm = BuildModelStage()->GetComponent<FakeManager>();
    }
    void TearDown() override {
        if (!renderer) return;
        scene->Clear();
        renderer.reset();
        PresentationTest::TearDown();
    }
    // A frame; the screen's picture.
    std::vector<unsigned char> Frame() {
        window->BeginFrame(Color4::Black());
        Step(1);
        std::vector<unsigned char> px;
        window->ReadPixels(px);
        window->EndFrame();
        return px;
    }
    // Share of the picture's pixels that are not the clear colour, and whether its border (the
    // outer 3%) is clear all round.
    struct Coverage {
        float drawn = 0;
        bool clearBorder = true;
    };
    static Coverage Cover(const RenderTexturePtr& t) {
        Image img;
        EXPECT_TRUE(t && t->ReadPixels(img));
        Coverage c;
        int drawn = 0;
        const int margin = img.width * 3 / 100;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                if (img.At(x, y)[3] == 0) continue;
                ++drawn;
                if (x < margin || y < margin || x >= img.width - margin || y >= img.height - margin)
                    c.clearBorder = false;
            }
        c.drawn = static_cast<float>(drawn) / static_cast<float>(img.width * img.height);
        return c;
    }

    static inline Window* window = nullptr;
    static inline std::string openError;
    std::unique_ptr<Renderer> renderer;
    FakeManager* fm = nullptr;
};

TEST_F(FakeManagerGl, EveryRoleIsDrawnWholeIntoItsVersusTextureAndNothingOntoTheScreen) {
    std::vector<unsigned char> screen;
    for (int role = 1; role <= 12; role += 2) {
        fm->Create(role, role + 1);
        for (int i = 0; i < 2; ++i) screen = Frame();
        for (const RenderTexturePtr& t : fm->ModelArry) {
            const Coverage c = Cover(t);
            // A whole player: a good share of the picture, and nothing cut at its edges.
            EXPECT_GT(c.drawn, 0.08f) << "roles " << role << ", " << role + 1;
            EXPECT_LT(c.drawn, 0.6f) << "roles " << role << ", " << role + 1;
            EXPECT_TRUE(c.clearBorder) << "roles " << role << ", " << role + 1;
        }
    }
    // No screen camera: the window shows only its clear colour.
    size_t lit = 0;
    for (size_t i = 0; i < screen.size(); i += 4)
        lit += screen[i] + screen[i + 1] + screen[i + 2] > 30 ? 1 : 0;
    EXPECT_EQ(lit, 0u);
}

TEST_F(FakeManagerGl, ACourtPreviewAndARewardLandInTheRewardTexture) {
    fm->ShowScene(2);
    for (int i = 0; i < 2; ++i) Frame();
    EXPECT_GT(Cover(fm->ModelTex).drawn, 0.2f);
    fm->HideScene();
    fm->CreateReward(3, 1);
    for (int i = 0; i < 2; ++i) Frame();
    const Coverage ball = Cover(fm->ModelTex);
    EXPECT_GT(ball.drawn, 0.05f);
    EXPECT_TRUE(ball.clearBorder);
}

}  // namespace
}  // namespace rr
