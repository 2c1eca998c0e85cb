// The model stage: where the versus pair and the prize stand and in which pose, what replaces
// what, the court previews, and the cameras that draw only while they have something to show.
#include "game/presentation/FakeManager.h"

#include <memory>
#include <ostream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/content/characters/CharacterMotions.h"
#include "game/content/scene/ModelStage.h"
#include "game/gameplay/HelpUtil.h"
#include "tests/game/presentation/PresentationFixture.h"

namespace rr {
namespace {

// Checks the model stage by calling FakeManager and then reading the scene it leaves behind:
// parents, local positions, animator states, render targets and which cameras are on. The first
// two anchors in tsRoot carry the versus pair and the third carries the prize, and each versus
// anchor shares its index with a camera and a texture. Stage tests get a newly built stage from
// SetUp, while the role position cases need none. Checks on replaced models and on cameras come
// after a Step, because those results are read once a frame has passed.
class FakeManagerTest : public test::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        stage = BuildModelStage();
        fm = stage->GetComponent<FakeManager>();
    }
    // The expected state name is built from the role's own standAct in the role table, so a change
    // to that data moves the expectation with it.
    static std::string Stand(int role) {
        return CharacterStates::Numbered(CharacterStates::kStand, CsvUtils::GetRole(role)->standAct);
    }
    static std::string_view StateOf(GameObject* model) {
        return model->GetComponentInChildren<Animator>()->currentStateName();
    }
    // An empty handle counts as off, so a false result alone does not show that the camera exists.
    static bool CameraOn(const Handle<Camera>& c) { return c && c->isActiveAndEnabled(); }

    GameObject* stage = nullptr;
    FakeManager* fm = nullptr;
};

struct RolePosCase {
    // `role` is the id passed to RolePos, counted from 1; `entry` is the expected index into
    // rolePos, counted from 0.
    int role, entry;
    friend void PrintTo(const RolePosCase& c, std::ostream* os) { *os << "role " << c.role; }
};

class FakeRolePos : public ::testing::TestWithParam<RolePosCase> {};

TEST_P(FakeRolePos, TakesItsEntryWithRolesOneAndThreeExchanged) {
    EXPECT_EQ(FakeManager::RolePos(GetParam().role),
              FakeManager::rolePos[static_cast<size_t>(GetParam().entry)]);
}

// Apart from the exchanged pair, a role takes entry role - 1, so 4 gives 3 and 12 gives 11. Ids
// outside 1 to 12, here 0 and 13, fall back to entry 0, which is also role 3's place.
INSTANTIATE_TEST_SUITE_P(Roles, FakeRolePos,
                         ::testing::Values(RolePosCase{1, 2}, RolePosCase{2, 1}, RolePosCase{3, 0},
                                           RolePosCase{4, 3}, RolePosCase{12, 11}, RolePosCase{0, 0},
                                           RolePosCase{13, 0}));

TEST_F(FakeManagerTest, CreateStandsBothRolesAtTheirAnchorsInTheirStandingPose) {
    // Building the stage leaves IsInit false; the first request sets it, Create here and ShowScene
    // in the court test.
    EXPECT_FALSE(fm->IsInit);
    fm->Create(1, 5);
    ASSERT_TRUE(fm->IsInit);
    const int ids[2] = {1, 5};
    for (int i = 0; i < 2; ++i) {
        GameObject* model = (i == 0 ? fm->roleObj0 : fm->roleObj1).Get();
        ASSERT_TRUE(model) << i;
        Transform* anchor = fm->tsRoot[static_cast<size_t>(i)]->transform();
        EXPECT_EQ(model->transform()->parent(), anchor);
        // The role's place is set on the anchor and the model stays at the anchor's origin. Moving
        // the model as well would offset it twice.
        EXPECT_EQ(model->transform()->localPosition(), Vec3{});
        EXPECT_EQ(anchor->localPosition(), FakeManager::RolePos(ids[i]));
        EXPECT_EQ(StateOf(model), Stand(ids[i]));
        EXPECT_FLOAT_EQ(
            model->GetComponentInChildren<SkinnedMeshRenderer>()->material()->GetFloat("_OutLineRange"),
            FakeManager::kOutline);
        ASSERT_TRUE(fm->ModelArry[static_cast<size_t>(i)]);
        EXPECT_EQ(fm->renderBoxMenu[static_cast<size_t>(i)]->targetTexture,
                  fm->ModelArry[static_cast<size_t>(i)]);
        EXPECT_EQ(fm->ModelArry[static_cast<size_t>(i)]->width(), FakeManager::kTextureSize);
    }
    // Create prepares the prize camera's target too, although no prize has been asked for.
    EXPECT_EQ(fm->rewardCamera->targetTexture, fm->ModelTex);
}

TEST_F(FakeManagerTest, EachCreateReplacesTheVersusPair) {
    fm->Create(2, 3);
    // Handles are kept because they turn empty when their object is destroyed, where raw pointers
    // would be left dangling.
    const ObjectHandle first0 = fm->roleObj0, first1 = fm->roleObj1;
    fm->Create(4, 7);
    Step(1);
    EXPECT_FALSE(first0);
    EXPECT_FALSE(first1);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(fm->tsRoot[static_cast<size_t>(i)]->transform()->childCount(), 1);
    EXPECT_EQ(fm->roleObj1->name(), CsvUtils::GetRole(7)->resource);
}

TEST_F(FakeManagerTest, ARewardBallStandsStillAtItsPlace) {
    // The second argument picks the kind of prize: 1 makes a ball and 0 a role, whose id is then
    // the first argument.
    fm->CreateReward(2, 1);
    GameObject* ball = fm->rewardObj.Get();
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->transform()->parent(), fm->tsRoot[2]->transform());
    EXPECT_EQ(fm->tsRoot[2]->transform()->localPosition(), FakeManager::kRewardBallPos);
    ASSERT_TRUE(ball->GetComponent<Rigidbody>());
    // A kinematic body is not moved by gravity, which is what lets the position match exactly
    // after 30 frames.
    EXPECT_TRUE(ball->GetComponent<Rigidbody>()->isKinematic());
    const Vec3 at = ball->transform()->position();
    Step(30);
    EXPECT_EQ(ball->transform()->position(), at);
    fm->RewardPlay();  // a ball has nothing to cheer with
    fm->DestoryReward();
    Step(1);
    EXPECT_FALSE(fm->rewardObj);
    EXPECT_EQ(fm->tsRoot[2]->transform()->childCount(), 0);
}

TEST_F(FakeManagerTest, ARewardRoleStandsInTheVideoRolesPoseAndCheersOnRequest) {
    fm->CreateReward(1, 1);
    fm->CreateReward(8, 0);  // one prize at a time: the ball goes
    Step(1);
    EXPECT_EQ(fm->tsRoot[2]->transform()->childCount(), 1);
    GameObject* role = fm->rewardObj.Get();
    ASSERT_TRUE(role);
    EXPECT_EQ(fm->nowRoleId, 8);
    EXPECT_EQ(role->name(), CsvUtils::GetRole(8)->resource);
    EXPECT_EQ(fm->tsRoot[2]->transform()->localPosition(), FakeManager::kRewardRolePos);
    // The pose comes from the row of RoleAdId and not from role 8's own row, so Stand(8) would be
    // the wrong expectation wherever the two differ.
    EXPECT_EQ(StateOf(role), Stand(HelpUtil::RoleAdId));
    for (int i = 0; i < 6; ++i) {
        fm->RewardPlay();
        // Read without a Step: the cheer must be the current state as soon as RewardPlay returns.
        // Whichever entry of cheerAct was picked is accepted.
        const std::string state(StateOf(role));
        bool isCheer = false;
        for (int cheer : CsvUtils::GetRole(8)->cheerAct)
            isCheer = isCheer || state == CharacterStates::Numbered(CharacterStates::kShow, cheer);
        EXPECT_TRUE(isCheer) << state;
    }
}

TEST_F(FakeManagerTest, ShowSceneShowsExactlyThatCourtsPreview) {
    // Court ids count from 1 and sceneObj from 0, so id 3 shows sceneObj[2]. HideScene is not
    // called between rounds, so each ShowScene has to hide the court before it.
    for (int id = 1; id <= 4; ++id) {
        fm->ShowScene(id);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(fm->sceneObj[static_cast<size_t>(i)]->activeSelf(), i == id - 1) << id << " " << i;
    }
    EXPECT_TRUE(fm->IsInit);
    fm->HideScene();
    for (const ObjectHandle& s : fm->sceneObj) EXPECT_FALSE(s->activeSelf());
}

TEST_F(FakeManagerTest, ACameraDrawsOnlyWhileItHasSomethingToShow) {
    Step(1);
    EXPECT_FALSE(CameraOn(fm->renderBoxMenu[0]) || CameraOn(fm->renderBoxMenu[1]) ||
                 CameraOn(fm->rewardCamera));
    fm->Create(1, 2);
    Step(1);
    EXPECT_TRUE(CameraOn(fm->renderBoxMenu[0]));
    EXPECT_TRUE(CameraOn(fm->renderBoxMenu[1]));
    EXPECT_FALSE(CameraOn(fm->rewardCamera));
    // The model is hidden directly, without telling the manager, so its camera must go off by
    // itself within the next frame while the other stays on.
    fm->roleObj0->SetActive(false);  // the versus screen hides its models when it closes
    Step(1);
    EXPECT_FALSE(CameraOn(fm->renderBoxMenu[0]));
    EXPECT_TRUE(CameraOn(fm->renderBoxMenu[1]));
    // Court previews are drawn by the prize camera, which therefore comes on although no prize was
    // created.
    fm->ShowScene(3);
    Step(1);
    EXPECT_TRUE(CameraOn(fm->rewardCamera));
    fm->HideScene();
    Step(1);
    EXPECT_FALSE(CameraOn(fm->rewardCamera));
}

TEST_F(FakeManagerTest, DestroyingTheStageReleasesItsTargets) {
    fm->Create(1, 2);
    // A weak pointer watches the texture without owning it; a shared one would keep it alive and
    // the final check could not pass.
    std::weak_ptr<RenderTexture> target = fm->ModelArry[0];
    GameObject::Destroy(stage);
    Step(1);
    EXPECT_TRUE(target.expired());
}

}  // namespace
}  // namespace rr
