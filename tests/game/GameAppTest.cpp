// The game's boot as the headless runner makes it: the whole game is there (every sprite known
// by name and size, every sound by its length), yet not one atlas is drawn nor one sample
// rendered, however long it runs; the window is what asks for them.
#include "game/GameApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Atlas.h"
#include "game/platform/AudioManager.h"

namespace rr {
namespace {

TEST(GameAppTest, AHeadlessBootKnowsEverySpriteAndSoundWithoutDrawingOrRenderingOne) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("rr_boot_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    GameOptions opt;
    opt.seed = 7;
    opt.headless = true;
    opt.dataDir = dir.string();
    std::string error;
    ASSERT_TRUE(GameApp::PrepareFiles(opt, &error)) << error;
    Input::SetScreenSize(720, 1280);
    {
        Scene scene;
        BootedGame booted;
        ASSERT_TRUE(GameApp::Load(opt, &error)) << error;
        GameApp::Boot(scene, opt, &booted);
        for (int frame = 0; frame < 120; ++frame) {
            Input::BeginFrame();
            scene.Frame(1.f / 60.f);
        }
        ASSERT_NE(booted.atlases, nullptr);
        EXPECT_GE(booted.atlases->Atlases().size(), 4u);
        for (const Atlas& atlas : booted.atlases->Atlases()) {
            EXPECT_FALSE(atlas.IsDrawn()) << atlas.Name();
            EXPECT_GT(atlas.Width(), 0) << atlas.Name();
        }
        for (const char* name : {"UI_flag_0", "touxiang1", "lvqiu"}) {
            const auto sprite = booted.atlases->Find(name);
            ASSERT_TRUE(sprite.has_value()) << name;
            EXPECT_GT(sprite->rect->w, 0) << name;
        }
        ASSERT_NE(AudioManager::Instance, nullptr);
        EXPECT_FALSE(AudioManager::Instance->audioSources.empty());
        for (const AudioSource* source : AudioManager::Instance->audioSources) {
            ASSERT_NE(source->clip(), nullptr);
            EXPECT_GT(source->clip()->frames(), 0) << source->clip()->name();
            EXPECT_FALSE(source->clip()->rendered()) << source->clip()->name();
        }
    }
    GameApp::Shutdown();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rr
