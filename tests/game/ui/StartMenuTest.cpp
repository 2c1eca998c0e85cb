// The start screen and the top bar: the back key, first entry against coming back from a match,
// play with and without the versus curtain, the money label's refresh, and the sound settings.
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/LocalClock.h"
#include "engine/host/ScriptedHost.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UILabel.h"
#include "game/content/ui/ScreenCheck.h"
#include "game/content/ui/UiKit.h"
#include "game/modes/ModeStateManager.h"
#include "game/platform/Platform.h"
#include "game/presentation/CameraBehaviour.h"
#include "game/presentation/GameCamera.h"
#include "game/ui/ScreenFixture.h"
#include "game/ui/ScreenSounds.h"
#include "game/ui/base/ControlStateController.h"
#include "game/ui/menus/SoundSettings.h"
#include "game/ui/menus/StartNewMenu.h"
#include "game/ui/menus/TopMenu.h"

namespace rr::test {
namespace {

class StartMenuTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Fresh bus gains for every test: the volumes write them.
        AudioEngine::Install(AudioEngine::Create(AudioEngine::Kind::Silent));
        // The character shop comes with its own screens; where it is not there yet, a plain menu
        // stands in for it so the back key has a shop to leave.
        if (!Resources::Has("UI/Menu/ShopRoleMenu"))
            Resources::Register("UI/Menu/ShopRoleMenu", [](Transform* p) {
                uikit::MenuParts m = uikit::Menu("ShopRoleMenu", p, uikit::kMenuDepth);
                m.root->AddComponent<ShellMenu>()->mainController = m.controller;
                return m.root;
            });
        sounds.Make();
    }
    void TearDown() override {
        ScreenTest::TearDown();  // the bridge lets go of the host before the host goes
        Host::Install(nullptr);
        AudioEngine::Install(nullptr);
    }
    // A host that records the bridge's calls (ads), with the bridge's object in the scene.
    ScriptedHost* InstallHost() {
        auto h = std::make_unique<ScriptedHost>();
        ScriptedHost* host = h.get();
        Host::Install(std::move(h));
        GameObject::Create("Platform")->AddComponent<Platform>();
        return host;
    }
    // Past the shell's start-up, the start screen and the top bar shown.
    void Boot() {
        Step();
        Settle();
        sounds.StopAll();
    }
    void Settle() { Step(30); }
    void BackKey() {
        input->Key(input->frame() + 1, Key::Escape, 1);
        Step(3);
    }
    StartNewMenu* start() const { return shell->GetMenu<StartNewMenu>(E_MenuType::StartNewMenu); }
    TopMenu* top() const { return shell->GetMenu<TopMenu>(E_MenuType::TopMenu); }
    std::string TopName() const {
        GameObject* o = TopScreen();
        return o ? o->name() : "";
    }

    ScreenSounds sounds;
};

TEST_F(StartMenuTest, OnTheStartScreenBothBackWaysAskWhetherToQuitWithTheOpenSound) {
    for (bool byKey : {true, false}) {
        Boot();
        if (byKey)
            BackKey();
        else
            Press("BtnBack", top()->gameObject());
        EXPECT_EQ(TopName(), "DialogExit") << (byKey ? "the back key" : "the top bar's back");
        EXPECT_TRUE(sounds.Playing(SoundIds::Ui_open));
        Settle();
        Press("BtnNo");
        Settle();
        EXPECT_FALSE(BackKeyManager::Instance().isHasDialog());
        EXPECT_FALSE(Input::quitRequested());
        EXPECT_EQ(shell->activeMenu, start());
    }
}

TEST_F(StartMenuTest, TheExitQueryYesQuitsTheGame) {
    Boot();
    BackKey();
    Settle();
    Press("BtnYes");
    EXPECT_TRUE(Input::quitRequested());
}

TEST_F(StartMenuTest, InTheShopTheBackKeyReturnsToTheStartScreenWithTheClick) {
    Boot();
    Press("BtnShop");
    ASSERT_EQ(shell->activeMenu, shell->GetMenu(E_MenuType::ShopRoleMenu));
    Settle();
    EXPECT_TRUE(top()->back.Get()->activeInHierarchy()) << "the top bar's back shows in the shop";
    sounds.StopAll();
    BackKey();
    EXPECT_EQ(shell->activeMenu, start());
    EXPECT_TRUE(sounds.Playing(SoundIds::Ui_click));
    EXPECT_FALSE(BackKeyManager::Instance().isHasDialog());
}

TEST_F(StartMenuTest, TheFirstEntryLeavesTheMatchFlagsAComingBackClearsThemAndSnapsTheCamera) {
    shell->isEndGame = true;  // as nothing at start-up would set it: the first entry must not touch it
    Step();
    ASSERT_TRUE(start()->isInit);
    EXPECT_TRUE(shell->isEndGame);
    CameraBehaviour* cam = main.gameCamera->CameraBehaviour.Get();
    ASSERT_NE(cam, nullptr);
    cam->SwitchShop();
    cam->isForceChange = false;
    shell->isEndGame = true;  // a result dialog leaving the match sets it
    gm->SetState(GameManager::E_State::GAME);
    shell->SetActiveMenu(E_MenuType::StartMenu);
    EXPECT_FALSE(shell->isEndGame);
    EXPECT_TRUE(cam->StateType() == CameraBehaviour::E_State::Ready ||
                cam->StateType() == CameraBehaviour::E_State::ReadyNew)
        << "the ready view, not " << static_cast<int>(cam->StateType());
    EXPECT_TRUE(cam->isForceChange) << "the camera snaps, it does not glide";
    EXPECT_EQ(gm->State(), GameManager::E_State::UI);
}

TEST_F(StartMenuTest, TheBannerShowsOnEveryEntryButOnTheFirstLaunch) {
    ScriptedHost* host = InstallHost();
    for (bool first : {true, false}) {
        GameManager::isFirst = first;
        host->ClearRecords();
        Step();
        shell->SetActiveMenu(E_MenuType::StartMenu);
        EXPECT_EQ(host->CountOf("internalShowAdsBanner"), first ? 0 : 1) << "first launch: " << first;
    }
}

TEST_F(StartMenuTest, PlayDrawsTheOpponentAndUsesTheVersusCurtainOnlyAfterTheTutorial) {
    ScriptedHost* host = InstallHost();
    for (bool tutorDone : {false, true}) {
        LocalDataManager::SetLocalData(LocalDataType::Tutor, tutorDone);
        gm->isStop = false;
        Boot();  // the first launch's defaults are written here
        LocalDataManager::SetInventoryId(E_InventoryType::Role, 3);
        GameManager::isFirst = false;
        shell->SetActiveMenu(E_MenuType::StartMenu);
        Settle();
        host->ClearRecords();
        Press("BtnPlay");
        EXPECT_EQ(gm->skinIdPlayer, 3);
        EXPECT_EQ(gm->skinIdEnemy, ModeStateManager::Instance->GetTimeModeFirstRole());
        EXPECT_GT(gm->skinIdEnemy, 0);
        EXPECT_EQ(shell->IsTransitioning(), tutorDone) << "tutorial done: " << tutorDone;
        EXPECT_EQ(gm->isStop, tutorDone);
        // After the tutorial the start menu hides the banner itself, before the curtain; during
        // the tutorial the in-match screen, entered at once, does.
        EXPECT_EQ(host->CountOf("internalHideAdsBanner"), 1) << "the banner goes for the match";
        StepUntil([&] { return !shell->IsTransitioning(); }, 5.f);
    }
}

TEST_F(StartMenuTest, TheMoneyLabelCopiesTheSavedMoneyTwiceASecondAtMostAndNotWhileAnimated) {
    LocalDataManager::SetLocalData(LocalDataType::Money, 40);
    // A season under way: the start screen's season check leaves its stars alone.
    LocalClock::Set(LocalClock::FromDate(2024, 5, 1, 9, 30));
    LocalDataManager::SetLocalDataLong(LocalDataType::LeagueTime, LocalClock::NowTicks());
    LocalDataManager::SetLocalData(LocalDataType::LeagueExp, 7);
    // A season under way: the start screen's season check leaves its stars alone.
    LocalDataManager::SetLocalDataLong(LocalDataType::LeagueTime, LocalClock::NowTicks());
    Boot();
    UILabel* money = top()->label.Get();
    EXPECT_EQ(money->text(), "40");
    EXPECT_EQ(top()->labelStarNum.Get()->text(), "7");

    top()->time = 0.f;
    LocalDataManager::SetLocalData(LocalDataType::Money, 90);
    Step(24);  // 0.4 s
    EXPECT_EQ(money->text(), "40") << "refreshed sooner than half a second";
    Step(12);  // 0.6 s
    EXPECT_EQ(money->text(), "90");

    shell->stopUpdateMoney = true;
    money->SetText("55");  // the money animation counting up
    LocalDataManager::SetLocalData(LocalDataType::Money, 120);
    Step(120);
    EXPECT_EQ(money->text(), "55") << "the bar wrote over a running count-up";
    shell->stopUpdateMoney = false;
    Step(36);
    EXPECT_EQ(money->text(), "120");
    LocalClock::Clear();
}

TEST_F(StartMenuTest, TheMoneyIconPositionIsInTheBarsSpace) {
    Boot();
    const GameObject* icon = top()->money.Get();
    const Vec3 expected = icon->transform()->localPosition() + icon->transform()->parent()->localPosition();
    const Vec3 got = top()->GetMoneyLocalPosition();
    EXPECT_FLOAT_EQ(got.x, expected.x);
    EXPECT_FLOAT_EQ(got.y, expected.y);
    EXPECT_GT(got.y, 0.f) << "the money sits in the top half";
}

TEST_F(StartMenuTest, TheSoundPanelSavesAndAppliesEachChangeAtOnce) {
    Boot();
    Press("BtnSound");
    ASSERT_EQ(TopName(), "DialogSound");
    Settle();
    AudioEngine& engine = AudioEngine::Get();
    Press("BtnMusicDown");
    Press("BtnMusicDown");
    EXPECT_EQ(LocalDataManager::GetLocalData(SoundSettings::kMusicKey, -1), 80);
    EXPECT_FLOAT_EQ(engine.busGain(AudioBus::Music), AudioEngine::kMusicGain * 0.8f);
    EXPECT_FLOAT_EQ(engine.busGain(AudioBus::Effects), AudioEngine::kEffectsGain);
    Press("BtnEffectsUp");  // already full: stays there
    Press("BtnEffectsDown");
    EXPECT_EQ(LocalDataManager::GetLocalData(SoundSettings::kEffectsKey, -1), 90);
    EXPECT_FLOAT_EQ(engine.busGain(AudioBus::Effects), AudioEngine::kEffectsGain * 0.9f);
    EXPECT_EQ(ScreenCheck::FindDeep(TopScreen(), "LabelMusic")->GetComponent<UILabel>()->text(), "80%");

    Press("BtnSoundOnOff");
    EXPECT_FALSE(LocalDataManager::GetLocalData(LocalDataType::Sound, true))
        << "the master switch keeps its key";
    EXPECT_FLOAT_EQ(engine.busGain(AudioBus::Music), 0.f) << "off silences the music that plays";
    EXPECT_FLOAT_EQ(engine.busGain(AudioBus::Effects), 0.f);
    Press("BtnSoundOnOff");
    EXPECT_TRUE(LocalDataManager::GetLocalData(LocalDataType::Sound, false));
    EXPECT_FLOAT_EQ(engine.busGain(AudioBus::Music), AudioEngine::kMusicGain * 0.8f) << "the volume survives";
    EXPECT_TRUE(sounds.Playing(SoundIds::Bgm_ui)) << "the menu's music starts when the sound comes on";

    Press("BtnClose");
    Settle();
    EXPECT_FALSE(BackKeyManager::Instance().isHasDialog());
}

TEST_F(StartMenuTest, SavedVolumesOutOfRangeFallBackToTheNearestSaneOne) {
    struct Case {
        int saved, percent;
    };
    for (const Case& c : {Case{-20, 0}, Case{250, 100}, Case{55, 55}}) {
        LocalDataManager::SetLocalData(SoundSettings::kMusicKey, c.saved);
        EXPECT_EQ(SoundSettings::MusicPercent(), c.percent) << c.saved;
        SoundSettings::Apply();
        EXPECT_FLOAT_EQ(AudioEngine::Get().busGain(AudioBus::Music),
                        AudioEngine::kMusicGain * static_cast<float>(c.percent) / 100.f)
            << c.saved;
    }
}

}  // namespace
}  // namespace rr::test
