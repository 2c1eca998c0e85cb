// The dunk camera: the lens row is the one covering where the dunk started (the enemy's end
// mirrored onto the player's), and the camera then follows that row's four key poses around the
// dunker's head over the dunk's key frames, setting the dunk's slow motion once per stretch and
// holding the end pose; a real attack into the dunk area switches to it.
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/CsvRecords.h"
#include "game/data/CsvUtils.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/AnimatorController.h"
#include "game/gameplay/HelpUtil.h"
#include "game/presentation/CameraStateDunk.h"
#include "tests/game/presentation/CameraFixture.h"

namespace rr {
namespace {

using test::CameraTest;
using State = CameraBehaviour::E_State;

bool Covers(const DunkLens& d, const Vec3& p) {
    const float hx = d.areaLength / 2, hz = d.areaWidth / 2;
    return p.x > d.areaPosition[0] - hx && p.x < d.areaPosition[0] + hx && p.z > d.areaPosition[2] - hz &&
           p.z < d.areaPosition[2] + hz;
}

class DunkCamera : public CameraTest {
protected:
    CameraStateDunk* DunkState() const {
        auto it = cb->States.find(State::Dunk);
        return it == cb->States.end() ? nullptr : static_cast<CameraStateDunk*>(it->second.get());
    }
    // The dunk starts as the ball reports it: `dunker` with the dunk `dunkId`, the ball at `at`.
    // The dunker's own animation driver is switched off: these tests play the camera's side of
    // a dunk alone (the driver's tests play the whole of it).
    void StartDunk(Actor* dunker, const Vec3& at, int dunkId = 1) {
        if (dunker->animatorController) dunker->animatorController->SetEnabled(false);
        ball()->body->SetKinematic(true);
        ball()->transform()->SetPosition(at);
        dunker->SetMoveType(E_MoveType::Dunk);  // he stands where he is
        dunker->dunkId = dunkId;
        gm->OnEnterDunkAction.Invoke(dunker);
    }
    // Where a key pose (offset, angles) puts the camera around the dunker's head.
    static void PoseOf(const Actor* a, const Vec3& offset, const Vec3& angles, Vec3* pos, Vec3* forward) {
        const Transform* t = a->transform();
        const Vec3 head = HelpUtil::FindDeepChild(const_cast<Transform*>(t), "Bip001 Head")->position();
        *pos = head + t->right() * offset.x + t->up() * offset.y + t->forward() * offset.z;
        *forward = t->rotation() * Quat::Euler(angles) * Vec3::Forward();
    }
};

struct LensCase {
    const char* name;
    bool enemy;
    Vec3 ball;
    Vec3 looked;  // the point whose row films it
};
void PrintTo(const LensCase& c, std::ostream* os) { *os << c.name; }

class Lenses : public DunkCamera, public ::testing::WithParamInterface<LensCase> {};

TEST_P(Lenses, TheRowCoveringTheDunksStartFilmsIt) {
    const LensCase& c = GetParam();
    Actor* dunker = c.enemy ? FirstEnemy() : Me();
    StartDunk(dunker, c.ball);
    EXPECT_EQ(cb->StateType(), State::Dunk);
    Step();
    const DunkLens* lens = DunkState()->lens;
    ASSERT_NE(lens, nullptr);
    const auto& rows = CsvUtils::Store().DunkLensTable().Rows();
    bool anyCovers = false;
    for (const DunkLens& d : rows) anyCovers = anyCovers || Covers(d, c.looked);
    if (anyCovers) {
        EXPECT_TRUE(Covers(*lens, c.looked)) << "row " << lens->id << " does not cover the dunk";
    } else {
        EXPECT_EQ(lens, &rows.back()) << "outside every area the last row films";
    }
    EXPECT_FLOAT_EQ(gc->MainCamera->fieldOfView, static_cast<float>(lens->field));
}

INSTANTIATE_TEST_SUITE_P(
    Camera, Lenses,
    ::testing::Values(LensCase{"player_centre", false, {0, 30, 420}, {0, 30, 420}},
                      LensCase{"player_left_near", false, {-30, 20, 480}, {-30, 20, 480}},
                      LensCase{"player_right_far", false, {33, 20, 405}, {33, 20, 405}},
                      // The enemy's end is mirrored: x and z change sign.
                      LensCase{"enemy", true, {20, 30, -420}, {-20, 30, 420}},
                      LensCase{"enemy_near", true, {-30, 0, -480}, {30, 0, 480}},
                      LensCase{"outside_every_area", false, {100, 0, 0}, {100, 0, 0}}),
    [](const ::testing::TestParamInfo<LensCase>& i) { return std::string(i.param.name); });

TEST_F(DunkCamera, TheCameraFollowsTheLensKeysOverTheDunksKeyFramesAndHoldsTheLast) {
    Actor* me = Me();
    me->transform()->SetPositionAndRotation({10, 0, 405}, Quat::Euler(0, -8, 0));
    StartDunk(me, {12, 30, 415});
    Step();
    CameraStateDunk* d = DunkState();
    ASSERT_TRUE(d && d->lens && d->dunk);
    const DunkLens& lens = *d->lens;
    const Dunk& dunk = *d->dunk;
    const std::vector<float>* rows[4] = {&lens.frame1Num, &lens.frame2Num, &lens.frame3Num, &lens.frame4Num};
    Vec3 offset[4], angles[4];
    float time[4];
    for (int k = 0; k < 4; ++k) {
        const std::vector<float>& r = *rows[k];
        offset[k] = Vec3{r[0], r[1], r[2]} * 3.f;
        angles[k] = {r[3], r[4], r[5]};
        time[k] = k == 0 ? 0.f : static_cast<float>(dunk.dunkLensFrameGroup[static_cast<size_t>(k)]) / 30.f;
    }
    auto expectAt = [&](const Vec3& o, const Vec3& a, const std::string& when) {
        Vec3 pos, fwd;
        PoseOf(me, o, a, &pos, &fwd);
        SCOPED_TRACE(when);
        ExpectPose(gc->desiredTransform, pos, pos + fwd);
    };
    expectAt(offset[0], angles[0], "the first frame: key 0");
    ExpectPose(Cam(), gc->desiredTransform->position(),
               gc->desiredTransform->position() + gc->desiredTransform->forward());  // a snap

    float t = 0;
    std::optional<int> stretchSeen[4];
    for (int frame = 1; t < time[3] + 0.1f; ++frame) {
        ASSERT_LT(frame, 400);
        Step();
        t += Time::deltaTime;  // the frame's scaled time, as the camera counts it
        int k = 1;
        while (k < 4 && t >= time[k]) ++k;
        if (k == 4) {
            expectAt(offset[3], angles[3], "past the last key");
            break;
        }
        const float r = (t - time[k - 1]) / (time[k] - time[k - 1]);
        expectAt(Vec3::LerpUnclamped(offset[k - 1], offset[k], r),
                 Vec3::LerpUnclamped(angles[k - 1], angles[k], r),
                 "stretch " + std::to_string(k) + " at " + std::to_string(t));
        if (!stretchSeen[k]) {
            stretchSeen[k] = frame;
            if (k == 2) {
                EXPECT_FLOAT_EQ(Time::timeScale, dunk.dunkLensSpeed[1]) << "the second stretch's slow motion";
                Time::timeScale = 0.77f;  // someone else's change: the camera must not set it again
            }
            if (k == 3) {
                EXPECT_FLOAT_EQ(Time::timeScale, dunk.dunkLensSpeed[2]) << "the third stretch's scale";
            }
        } else if (k == 2) {
            EXPECT_FLOAT_EQ(Time::timeScale, 0.77f) << "the second stretch set the time scale again";
        }
    }
    ASSERT_TRUE(stretchSeen[2] && stretchSeen[3]);
    // The end pose stays where it was left while the dunker drops away.
    const Vec3 held = gc->desiredTransform->position();
    me->transform()->SetPosition(me->transform()->position() + Vec3{0, -15, 20});
    Step(10);
    EXPECT_LT(Vec3::Distance(gc->desiredTransform->position(), held), 1e-4f);
    // Leaving the dunk camera gives the match lens's field of view back.
    cb->SwitchReadySp();
    EXPECT_FLOAT_EQ(gc->MainCamera->fieldOfView, 90);
}

TEST_F(DunkCamera, EveryShippedKeyPoseShowsTheDunkersHeadFromClearOfHimAndAboveTheFloor) {
    // In the dunker's own frame (he stands at the origin facing +z, his head 27 up on the floor
    // and about 45 up at the rim), through the row's lens on a portrait screen.
    for (const DunkLens& d : CsvUtils::Store().DunkLensTable().Rows()) {
        const float halfV = d.field * 0.5f * Mathf::Deg2Rad;
        const float tanV = std::tan(halfV), tanH = tanV * 720.f / 1280.f;
        const std::vector<float>* keys[4] = {&d.frame1Num, &d.frame2Num, &d.frame3Num, &d.frame4Num};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE("DunkLens row " + std::to_string(d.id) + ", key " + std::to_string(k + 1));
            const std::vector<float>& f = *keys[k];
            const Vec3 offset = Vec3{f[0], f[1], f[2]} * 3.f;
            const Quat look = Quat::Euler(f[3], f[4], f[5]);
            const float distance = offset.Magnitude();
            EXPECT_GT(distance, 30.f) << "so close that the ball in his hands fills the picture";
            EXPECT_LT(distance, 90.f) << "so far that the dunk is lost";
            const float headHeight = (k == 0 || k == 3) ? 27.f : 45.f;
            EXPECT_GT(headHeight + offset.y, 3.f) << "under the floor";
            const Vec3 toHead = -offset;
            const Vec3 x = look * Vec3::Right(), y = look * Vec3::Up(), z = look * Vec3::Forward();
            const float depth = Vec3::Dot(toHead, z);
            ASSERT_GT(depth, 0.f) << "looking away from him";
            EXPECT_LT(std::fabs(Vec3::Dot(toHead, x) / depth), tanH)
                << "his head is off the side of the picture";
            EXPECT_LT(std::fabs(Vec3::Dot(toHead, y) / depth), tanV) << "his head is off the top or bottom";
        }
    }
}

TEST_F(DunkCamera, ADunkWithoutADunkRowLeavesTheCameraWhereItIsAndSaysSoOnce) {
    std::vector<std::string> errors;
    Log::SetHook(
        [](LogLevel l, std::string_view m, void* u) {
            if (l == LogLevel::Error) static_cast<std::vector<std::string>*>(u)->emplace_back(m);
        },
        &errors);
    Step();
    const Vec3 before = Cam()->position();
    StartDunk(Me(), {0, 30, 420}, 999);
    Step(5);
    Log::SetHook(nullptr, nullptr);
    EXPECT_LT(Vec3::Distance(Cam()->position(), before), 1e-4f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("999"), std::string::npos) << errors[0];
}

TEST_F(DunkCamera, AnAttackIntoTheDunkAreaSwitchesToTheDunkCameraAndEndsAnyShake) {
    // The tutorial's first step: the user's player alone on the court, with nobody in his way.
    LocalDataManager::SetLocalData(LocalDataType::Tutor, false);
    gm->StartMatch();
    Step();
    Actor* me = Me();
    std::optional<Vec3> startedAt;
    bool shakeStopped = false;
    // What the dunker's animation driver does in its own handler, after the camera's: it picks
    // the dunk. The camera must read it all the same.
    gm->OnEnterDunkAction.Add([&](Actor* a) {
        shakeStopped = gc->shakePos == Vec3{};
        a->dunkId = CsvUtils::GetRole(a->roleId)->dunkAct.front();
        a->SetMoveType(E_MoveType::Dunk);
        startedAt = ball()->transform()->position();
    });
    const int f = input->frame();
    input->At(f + 1, {InputEvent::PointerDown, Finger(0, 0).x, Finger(0, 0).y});
    for (int i = 2; i < 60 * 8; ++i)
        input->At(f + i, {InputEvent::PointerMove, Finger(0, 120).x, Finger(0, 120).y});
    for (int i = 0; i < 60 * 8 && !startedAt; ++i) {
        gc->StartShakeDunk();  // a shake running at every moment, to see the dunk end it
        Step();
    }
    ASSERT_TRUE(startedAt) << "the attack never reached the dunk area";
    EXPECT_TRUE(shakeStopped);
    EXPECT_EQ(cb->StateType(), State::Dunk);
    // The frame of the dunk's start has already shown its first key.
    const CameraStateDunk* d = DunkState();
    ASSERT_TRUE(d->lens);
    EXPECT_EQ(d->dunkId, me->dunkId);
    EXPECT_TRUE(Covers(*d->lens, *startedAt)) << "row " << d->lens->id;
    Vec3 pos, fwd;
    const std::vector<float>& k0 = d->lens->frame1Num;
    PoseOf(me, Vec3{k0[0], k0[1], k0[2]} * 3.f, {k0[3], k0[4], k0[5]}, &pos, &fwd);
    ExpectPose(Cam(), pos, pos + fwd);
}

}  // namespace
}  // namespace rr
