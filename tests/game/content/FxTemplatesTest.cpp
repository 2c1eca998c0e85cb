// The effect templates: each path builds an effect named after it that plays when activated,
// the one-shot ones are over within the second the match shows them, the looping ones go on, and
// the effects a player carries emit at his size on the court, not three times it.
#include "game/content/fx/FxTemplates.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

struct FxCase {
    const char* path;
    bool looping;
    bool carried;  // parented to a character's root (scaled by 3)
    friend void PrintTo(const FxCase& c, std::ostream* os) { *os << c.path; }
};

class FxTemplateTest : public test::SceneTest {
protected:
    static void SetUpTestSuite() { FxTemplates::Register(); }
    static void TearDownTestSuite() { FxTemplates::Reset(); }

    static int Alive(const std::vector<ParticleSystem*>& systems) {
        int n = 0;
        for (const ParticleSystem* ps : systems) n += ps->particleCount();
        return n;
    }
};

class FxTemplatePlay : public FxTemplateTest, public ::testing::WithParamInterface<FxCase> {};

TEST_P(FxTemplatePlay, PlaysWhenShownForAsLongAsItsKindDoes) {
    const FxCase& c = GetParam();
    GameObject* carrier = GameObject::Create("Carrier");
    carrier->transform()->SetLocalScale({3, 3, 3});  // the display scale of a character's root
    GameObject* fx = Resources::Instantiate(c.path, c.carried ? carrier->transform() : nullptr);
    ASSERT_TRUE(fx);
    EXPECT_EQ("Fx/" + fx->name(), c.path);
    fx->SetActive(false);  // the game keeps effects hidden until it shows them
    std::vector<ParticleSystem*> systems;
    fx->GetComponentsInChildren<ParticleSystem>(systems, true);
    ASSERT_FALSE(systems.empty());
    Step(2);
    EXPECT_EQ(Alive(systems), 0);

    fx->SetActive(true);
    Step(6);
    EXPECT_GT(Alive(systems), 0);
    // Carried: emitters in court units whatever the character's display scale (sizes do not
    // scale, shapes and offsets would).
    if (c.carried) {
        for (const ParticleSystem* ps : systems)
            EXPECT_NEAR(ps->transform()->localToWorldMatrix().MultiplyVector({1, 0, 0}).Magnitude(), 1.f,
                        1e-4f)
                << ps->gameObject()->name();
    }
    Step(60);
    if (c.looping)
        EXPECT_GT(Alive(systems), 0);
    else
        EXPECT_EQ(Alive(systems), 0) << "a burst outlives the second it is shown for";
    // Shown again: it plays again from the start.
    fx->SetActive(false);
    fx->SetActive(true);
    Step(3);
    EXPECT_GT(Alive(systems), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FxTemplatePlay,
    ::testing::Values(FxCase{FxTemplates::kDunk, false, false}, FxCase{FxTemplates::kShot, false, false},
                      FxCase{FxTemplates::kHit, false, false}, FxCase{FxTemplates::kBorn, true, false},
                      FxCase{FxTemplates::kSpeedLine, true, true}, FxCase{FxTemplates::kRun, true, true},
                      FxCase{FxTemplates::kSprintFire, true, true}),
    [](const auto& info) { return std::string(info.param.path).substr(std::string("Fx/effect_").size()); });

TEST_F(FxTemplateTest, TheFireLeavesARibbonAtTheWaistAlongThePlayersPath) {
    GameObject* player = GameObject::Create("Player");
    player->transform()->SetLocalScale({3, 3, 3});
    GameObject* fire = Resources::Instantiate(FxTemplates::kSprintFire, player->transform());
    ASSERT_TRUE(fire);
    auto* trail = fire->GetComponentInChildren<TrailRenderer>();
    ASSERT_TRUE(trail);
    for (int i = 0; i < 10; ++i) {
        player->transform()->SetPosition({0, 0, static_cast<float>(i) * 3.f});
        Step(1);
    }
    EXPECT_GT(trail->positionCount(), 5);
    // At the waist of a player 30 tall.
    EXPECT_NEAR(trail->headPosition().y, 13.f, 1.f);
}

}  // namespace
}  // namespace rr
