// The camera's states: where each one puts the camera, the lens it sets, how a switch changes
// (a snap or a glide), the slow switch that becomes the normal follow, the court shop's turning
// and dragging, and a rig that lacks a marker.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/content/scene/CameraRig.h"
#include "game/presentation/CameraStateShopScene.h"
#include "tests/game/presentation/CameraFixture.h"

namespace rr {
namespace {

using test::CameraTest;
using State = CameraBehaviour::E_State;

// What a view's place depends on.
struct Where {
    Vec3 player;
    Vec3 nowPoint;
    const CameraBehaviour* rig;
    Vec3 Marker(const char* path) const { return rig->transform()->Find(path)->position(); }
};

struct ViewCase {
    const char* name;
    void (CameraBehaviour::*from)();  // the view before the switch
    void (CameraBehaviour::*op)();
    State state;
    bool slow;
    float fov, nearPlane, farPlane;
    std::function<Vec3(const Where&)> pos, look;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class Views : public CameraTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(Views, EachSwitchShowsItsViewThroughItsLens) {
    const ViewCase& c = GetParam();
    // Away from the spawn point and the rig's origin, so that following shows.
    Me()->transform()->SetPosition({40, 0, 120});
    gc->nowPoint = {30, 0, 60};
    (cb->*c.from)();
    Step();
    (cb->*c.op)();
    EXPECT_EQ(cb->StateType(), c.state);
    EXPECT_EQ(cb->isForceChange, !c.slow);
    EXPECT_EQ(cb->isSlowChange, c.slow);
    EXPECT_FLOAT_EQ(gc->MainCamera->fieldOfView, c.fov);
    EXPECT_FLOAT_EQ(gc->MainCamera->nearClipPlane, c.nearPlane);
    EXPECT_FLOAT_EQ(gc->MainCamera->farClipPlane, c.farPlane);
    const Vec3 before = Cam()->position();
    Step();
    const Where w{Me()->transform()->position(), gc->nowPoint, cb};
    ExpectPose(gc->desiredTransform, c.pos(w), c.look(w));
    const Vec3 goal = gc->desiredTransform->position();
    if (c.slow) {  // a glide: on its way, not there
        EXPECT_GT(Vec3::Distance(Cam()->position(), goal), 1.f);
        EXPECT_LT(Vec3::Distance(Cam()->position(), goal), Vec3::Distance(before, goal));
    } else {
        ExpectPose(Cam(), c.pos(w), c.look(w));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Camera, Views,
    ::testing::Values(
        ViewCase{"third person", &CameraBehaviour::SwitchReadyNow, &CameraBehaviour::Switch3RD,
                 State::ThirdPerson, false, 90, 3, 3200,
                 [](const Where& w) { return w.player + w.Marker("3RDCamera/3RDPos"); },
                 [](const Where& w) { return w.player + w.Marker("3RDCamera/3RDDir"); }},
        // Behind the shooter, aimed halfway to a point 50 over the player team's basket.
        ViewCase{"shot", &CameraBehaviour::SwitchReadyNow, &CameraBehaviour::SwitchShot, State::Shot, true,
                 90, 3, 3200, [](const Where& w) { return w.player + w.Marker("ShotCamera/3RDPos"); },
                 [](const Where& w) {
                     return (w.player + Vec3{0, 50, 485}) * 0.5f;
                 }},
        // A request for the ready view always shows the newer one, through its narrow lens.
        ViewCase{"ready now", &CameraBehaviour::SwitchShop, &CameraBehaviour::SwitchReadyNow, State::ReadyNew,
                 false, 60, 5, 100, [](const Where& w) { return w.Marker("ReadyNewCamera/ReadyPos"); },
                 [](const Where& w) { return w.Marker("ReadyNewCamera/ReadyDir"); }},
        ViewCase{"ready", &CameraBehaviour::SwitchShop, &CameraBehaviour::SwitchReady, State::ReadyNew, true,
                 60, 5, 100, [](const Where& w) { return w.Marker("ReadyNewCamera/ReadyPos"); },
                 [](const Where& w) { return w.Marker("ReadyNewCamera/ReadyDir"); }},
        ViewCase{"shop", &CameraBehaviour::SwitchReadyNow, &CameraBehaviour::SwitchShop, State::Shop, false,
                 90, 3, 3200, [](const Where& w) { return w.Marker("ShopCamera/ShopPos"); },
                 [](const Where& w) { return w.Marker("ShopCamera/ShopDir"); }},
        // The court shop starts low in the court's middle looking toward -z (and turns from there);
        // leaving the ready view put the match lens back.
        ViewCase{"court shop", &CameraBehaviour::SwitchReadyNow, &CameraBehaviour::SwitchShopScene,
                 State::ShopScene, true, 90, 3, 3200,
                 [](const Where&) {
                     return Vec3{0, 13, 25};
                 },
                 [](const Where&) {
                     return Vec3{0, 13, 0};
                 }},
        // One road point, from 14 above and 10 behind it; the ready lens stays on the way there.
        ViewCase{"road point", &CameraBehaviour::SwitchReadyNow, &CameraBehaviour::SwitchReadySp,
                 State::ReadySp, true, 60, 5, 100,
                 [](const Where& w) {
                     return w.nowPoint + Vec3{0, 14, -10};
                 },
                 [](const Where& w) { return w.nowPoint; }}),
    [](const ::testing::TestParamInfo<ViewCase>& i) {
        std::string n = i.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(CameraTest, TheGameStartsOnTheReadyViewAndTheMatchSnapsBehindThePlayer) {
    // The fixture started a match: third person, snapped, following him as he moves.
    EXPECT_EQ(cb->StateType(), State::ThirdPerson);
    Me()->transform()->SetPosition({-60, 0, 200});
    Step();
    ExpectPose(Cam(), Me()->transform()->position() + Marker("3RDCamera/3RDPos"),
               Me()->transform()->position() + Marker("3RDCamera/3RDDir"));
    // A reset of the attack snaps back to him from any view.
    cb->SwitchShot();
    Step(5);
    gm->ResetGame();
    EXPECT_EQ(cb->StateType(), State::ThirdPerson);
    EXPECT_TRUE(cb->isForceChange);
}

TEST_F(CameraTest, AFreshSceneShowsTheReadyViewBeforeAnyMatch) {
    scene->Clear();
    main = BuildMainScene({1});
    Step();
    EXPECT_EQ(main.cameraBehaviour->StateType(), State::ReadyNew);
    EXPECT_FLOAT_EQ(main.gameCamera->MainCamera->fieldOfView, 60);
    EXPECT_LT(Vec3::Distance(main.gameCamera->CameraTransform->position(),
                             main.cameraBehaviour->transform()->Find("ReadyNewCamera/ReadyPos")->position()),
              1e-3f);
}

TEST_F(CameraTest, TheSlowSwitchGlidesForOneSecondThenFollows) {
    cb->Switch3RDSlow();
    EXPECT_TRUE(cb->isSlowChange);
    Step(57);  // 0.95 s
    EXPECT_TRUE(cb->isSlowChange);
    Step(5);
    EXPECT_FALSE(cb->isSlowChange) << "still gliding after a second";

    // Another view within that second keeps its own glide when the second is up.
    cb->Switch3RDSlow();
    Step(30);
    cb->SwitchShot();
    Step(40);
    EXPECT_EQ(cb->StateType(), State::Shot);
    EXPECT_TRUE(cb->isSlowChange) << "the pending end of the slow switch reached the shot view";
}

TEST_F(CameraTest, TheCourtShopTurnsByItselfUnlessPressedOrShowingAModel) {
    cb->SwitchShopScene();
    Step();
    auto yaw = [&] { return cb->State()->DefaultPos->eulerAngles().y; };
    const float y0 = yaw();
    Step(60);
    EXPECT_NEAR(yaw() - y0, 10.f, 0.2f) << "10 degrees a second";
    for (bool* flag : {&cb->isPressInScene, &cb->isShowModel}) {
        *flag = true;
        const float held = yaw();
        Step(30);
        EXPECT_FLOAT_EQ(yaw(), held);
        *flag = false;
    }
}

struct DragCase {
    const char* name;
    std::vector<Vec2> drags;  // one a frame
    float pitch;              // degrees after them, up negative
    float yawTurn;            // degrees turned by them
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class Drags : public CameraTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drags, ADragTurnsTheCourtShopWithinItsPitchLimits) {
    const DragCase& c = GetParam();
    cb->SwitchShopScene();
    cb->isPressInScene = true;  // the finger is on the view: no turning by itself
    Step();
    Transform* pos = cb->State()->DefaultPos;
    const float yaw0 = pos->eulerAngles().y;
    for (Vec2 d : c.drags) cb->OnDragScene(d);
    float pitch = pos->localEulerAngles().x;
    if (pitch > 180) pitch -= 360;
    EXPECT_NEAR(pitch, c.pitch, 1e-2f);
    EXPECT_NEAR(Mathf::DeltaAngle(yaw0, pos->eulerAngles().y), c.yawTurn, 1e-2f);
    // The look stays one unit straight ahead.
    EXPECT_LT(Vec3::Distance(cb->State()->DefaultLookat->position(), pos->position() + pos->forward()),
              1e-4f);
}

// At 60 frames a second a drag of d pixels turns d x 10 / 60 degrees across and d x 5 / 60 up.
INSTANTIATE_TEST_SUITE_P(
    Camera, Drags,
    ::testing::Values(DragCase{"across", {{60, 0}}, 0, 10}, DragCase{"down a little", {{0, -60}}, 5, 0},
                      DragCase{"up a little", {{0, 60}}, -5, 0},
                      DragCase{"down past the limit", {{0, -120}, {0, -120}}, 15, 0},
                      DragCase{"up past the limit", {{0, 120}, {0, 120}}, -15, 0},
                      DragCase{"up then back down", {{0, 120}, {0, 120}, {0, -60}}, -10, 0}),
    [](const ::testing::TestParamInfo<DragCase>& i) {
        std::string n = i.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(CameraTest, DraggingIsIgnoredWhileAModelIsShown) {
    cb->SwitchShopScene();
    cb->isShowModel = true;
    Step();
    const Quat before = cb->State()->DefaultPos->rotation();
    cb->OnDragScene({200, 200});
    EXPECT_EQ(cb->State()->DefaultPos->rotation(), before);
}

struct Captured {
    std::vector<std::string> errors;
    Captured() { Log::SetHook(&Hook, this); }
    ~Captured() { Log::SetHook(nullptr, nullptr); }
    static void Hook(LogLevel l, std::string_view m, void* self) {
        if (l == LogLevel::Error) static_cast<Captured*>(self)->errors.emplace_back(m);
    }
};

TEST_F(CameraTest, ARigLackingAMarkerReportsItAndKeepsTheOtherViews) {
    scene->Clear();
    Captured log;
    scene->BeginBatch();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>();
    const CameraRig rig = BuildCameraRig(cam, nullptr, nullptr);
    rig.rig->transform()->Find("3RDCamera/3RDDir")->gameObject()->SetName("Unnamed");
    scene->EndBatch();
    ASSERT_EQ(log.errors.size(), 1u);
    for (const char* word : {"3RDCamera", "3RDDir"})
        EXPECT_NE(log.errors[0].find(word), std::string::npos) << log.errors[0];
    EXPECT_EQ(rig.behaviour->States.count(State::ThirdPerson), 0u);
    EXPECT_EQ(rig.behaviour->States.size(), 7u);
    Step();
    rig.behaviour->Switch3RD();
    EXPECT_EQ(rig.behaviour->StateType(), State::ReadyNew) << "the switch to a missing view changed the view";
}

}  // namespace
}  // namespace rr
