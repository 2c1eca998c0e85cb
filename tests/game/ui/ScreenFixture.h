#pragma once
// The game's main scene with its screens, headless: the match fixture's scene, the UI root, every
// screen template registered and the shell built as the game builds it. The shell makes its menus
// on the first Step. Press("Name") taps a button the way the bot does (found by name on the
// topmost dialog, else the active menu; it must be visible and uncovered) and steps until the tap
// has been handled.
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/UIRoot.h"
#include "game/bot/ScreenPress.h"
#include "game/content/ui/ScreenTemplates.h"
#include "game/content/ui/ShellTemplate.h"
#include "game/gameplay/ShotItem.h"
#include "game/ui/base/BackKeyManager.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/base/ShellMenu.h"
#include "game/gameplay/MatchFixture.h"

namespace rr::test {

class ScreenTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        std::string error;
        ASSERT_TRUE(FontLibrary::Init(&error)) << error;
        BackKeyManager::Instance().PopAllFromStack();
        RegisterScreens();
        GameObject* ui = GameObject::Create("UI Root");
        uiRoot = ui->AddComponent<UIRoot>();
        shell = ShellTemplate::Build(ui->transform())->GetComponent<ShellManager>();
    }
    void TearDown() override {
        MatchTest::TearDown();
        FontLibrary::Shutdown();
    }
    // The topmost open dialog, else the active menu.
    GameObject* TopScreen() const { return shell ? shell->TopScreen() : nullptr; }
    // Taps `name` on the top screen (or under `root`); fails the test when it cannot be pressed.
    void Press(const std::string& name, GameObject* root = nullptr) {
        ScreenTarget t = FindPressable(root ? root : TopScreen(), name);
        ASSERT_NE(t.obj, nullptr) << t.why;
        input->Tap(input->frame() + 1, t.pixels);
        Step(3);
    }
    // Steps until `done` holds or `seconds` of frames have passed; false on time-out.
    template <typename F> bool StepUntil(F done, float seconds = 10.f) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    UIRoot* uiRoot = nullptr;
    ShellManager* shell = nullptr;
};

}  // namespace rr::test
