#pragma once
// What every match benchmark starts from: the shipped tables and the templates made from them,
// a saved-data stand-in, a fresh scene with its physics world (and the animation system when
// asked for), the main scene built in it and its first frame run past the launch cover, then an
// attack's set-up: the match state, the ball and both teams of five at level 1 (left out for the
// menus' benchmarks, which start from the main scene as the start screen has it).
#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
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
#include "game/gameplay/GameManager.h"

namespace rr::bench {

struct MatchBench {
    std::unique_ptr<Csv> csv;
    std::unique_ptr<Scene> scene;
    PhysicsWorld* world = nullptr;
    MainScene main;
    GameManager* gm = nullptr;

    explicit MatchBench(bool animation = false, bool attack = true) {
        Time::Reset();
        Input::Reset();
        Prefs::Install(KeyValueStore::InMemory());
        csv = std::make_unique<Csv>();
        CsvUtils::SetSaved(CsvSaved::FromLocalData(nullptr));
        CsvUtils::Load(*csv);
        GlobalCsv::Load(*csv);
        CharacterTemplates::Register(*csv);
        BallTemplates::Register(*csv);
        CourtTemplates::Register(*csv);
        MiscTemplates::Register();
        scene = std::make_unique<Scene>();
        scene->MakeCurrent();
        world = scene->Own<PhysicsWorld>();
        if (animation) scene->Own<AnimationSystem>();
        main = BuildMainScene({1});
        gm = main.gameManager;
        GameManager::isFirst = false;
        scene->Frame(1.f / 60.f);
        if (!attack) return;
        // A league match: the tutorial's steps field one or two players, not ten.
        LocalDataManager::SetLocalData(LocalDataType::Tutor, true);
        gm->SetState(GameManager::E_State::GAME);
        gm->GenBall();
        gm->GenTeams(5, 5, 1);
    }
    ~MatchBench() {
        scene.reset();
        CharacterTemplates::Reset();
        BallTemplates::Reset();
        Prefs::Install(nullptr);
    }
    MatchBench(const MatchBench&) = delete;
    MatchBench& operator=(const MatchBench&) = delete;
};

}  // namespace rr::bench
