#pragma once
// The game's main scene, headless, on the shipped tables: physics, the court, the points and the
// match manager, stepped with a fixed frame time and a scripted finger. The match manager's
// start-up runs on the first Step.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Assets.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/content/ball/BallTemplates.h"
#include "game/content/characters/CharacterTemplates.h"
#include "game/content/court/CourtTemplates.h"
#include "game/content/scene/MainScene.h"
#include "game/content/scene/MiscTemplates.h"
#include "game/data/Csv.h"
#include "game/data/CsvSaved.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BumpController.h"
#include "game/gameplay/GameManager.h"
#include "game/platform/QualityManager.h"
#include "support/SceneFixture.h"

namespace rr::test {

class MatchTest : public SceneTest {
protected:
    static void SetUpTestSuite() {
        Assets::ClearOverrides();
        csv_ = std::make_unique<Csv>();
        CsvUtils::SetSaved(CsvSaved::FromLocalData(nullptr));
        CsvUtils::Load(*csv_);
        GlobalCsv::Load(*csv_);
        CharacterTemplates::Register(*csv_);
        BallTemplates::Register(*csv_);
        CourtTemplates::Register(*csv_);
        MiscTemplates::Register();
    }
    static void TearDownTestSuite() {
        CharacterTemplates::Reset();
        BallTemplates::Reset();
        csv_.reset();
    }
    void SetUp() override {
        SceneTest::SetUp();
        // A mid-range device: effects on, no real-time outlines (the blob shadows are made).
        QualityManager::SetDeviceFigures(DeviceFigures{512, 2048, 720});
        QualityManager::Reset();
        Input::SetScreenSize(720, 1280);
        input = std::make_unique<ScriptedInput>();
        Input::SetSource(input.get());
        GameManager::isFirst = true;
        scene->Own<PhysicsWorld>();
        main = BuildMainScene({1});
        gm = main.gameManager;
    }
    void TearDown() override {
        scene->Clear();
        Input::SetSource(nullptr);
        QualityManager::SetDeviceFigures(std::nullopt);
        QualityManager::Reset();
        SceneTest::TearDown();
    }
    // Starts a match as the in-match menu does, past the launch cover: a league match (the
    // tutorial done) unless told otherwise.
    void StartMatch(bool league = true) {
        Step();  // the match manager's start-up
        GameManager::isFirst = false;
        if (league) LocalDataManager::SetLocalData(LocalDataType::Tutor, true);
        gm->StartMatch();
        Step();
    }
    Actor* Me() const { return gm->actorList.empty() ? nullptr : gm->actorList[0]; }
    Actor* FirstEnemy() const {
        for (Actor* a : gm->actorList)
            if (a->teamType == E_TeamType::Enmey) return a;
        return nullptr;
    }
    Ball* ball() const { return Ball::Instance; }
    // Pixels (origin bottom-left) of a finger `dx`, `dy` away from the screen centre.
    Vec2 Finger(float dx, float dy) const { return {360 + dx, 640 + dy}; }

    std::unique_ptr<ScriptedInput> input;
    MainScene main;
    GameManager* gm = nullptr;

private:
    static inline std::unique_ptr<Csv> csv_;
};

}  // namespace rr::test
