// The match characters: every role has its templates; an instance has the bones the game looks
// for, the size of its class, one skinned body with the role's colours, and an animator bound to
// the role's shared controller, which has every state the game plays; the clips keep the
// promises the game's timing relies on (the dribble hits the floor when the sound plays, the
// ball is over the rim at each dunk's highest point).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/characters/CharacterMotions.h"
#include "game/content/characters/RoleTexture.h"
#include "tests/game/content/ContentFixture.h"

namespace rr {
namespace {

using test::ContentTest;

class CharacterTest : public ContentTest {
protected:
    const BasicRole& Role(int id) const {
        const BasicRole* r = csv().GetBasicRole(id);
        EXPECT_NE(r, nullptr);
        return *r;
    }
    int FirstRoleOfType(int modelType) const {
        for (int id : csv().KeysOfBasicRole())
            if ((csv().GetBasicRole(id)->modelType == 1) == (modelType == 1)) return id;
        ADD_FAILURE() << "no role of model type " << modelType;
        return 0;
    }
    // World-space box of the body at rest.
    static Bounds RestBox(GameObject* actor) {
        auto* skin = actor->GetComponentInChildren<SkinnedMeshRenderer>();
        const Vec3 s = actor->transform()->lossyScale();
        Bounds b = skin->sharedMesh->bounds();
        return {Vec3::Scale(b.center, s), Vec3::Scale(b.extents, s)};
    }
    // World position of a named bone after posing the model `t` seconds into `state`.
    static Vec3 BoneAt(GameObject* actor, const char* state, float t, const char* bone = "Basketball") {
        auto* anim = actor->GetComponentInChildren<Animator>();
        const AnimatorState* st = anim->controller()->FindState(state);
        EXPECT_NE(st, nullptr) << state;
        if (!st) return {};
        st->clip->SampleInto(*anim->transform(), t);
        return actor->transform()->FindDeep(bone)->position();
    }
};

TEST_F(CharacterTest, EveryRoleOfTheTableHasACharacterAndARagdollTemplate) {
    for (int id : csv().KeysOfBasicRole()) {
        const std::string& res = csv().GetBasicRole(id)->resource;
        EXPECT_TRUE(Resources::Has("Actor/" + res)) << res;
        EXPECT_TRUE(Resources::Has("ActorRogdoll/" + res)) << res;
    }
    EXPECT_EQ(CharacterTemplates::Instantiate(9999), nullptr);
}

TEST_F(CharacterTest, AnInstanceHasTheNamedBonesOneSkinnedBodyAndItsAnimatorOnTheFirstChild) {
    for (int id : csv().KeysOfBasicRole()) {
        SCOPED_TRACE(Role(id).resource);
        GameObject* a = Resources::Instantiate("Actor/" + Role(id).resource);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->name(), Role(id).resource);
        ASSERT_GE(a->transform()->childCount(), 1);
        GameObject* model = a->transform()->GetChild(0)->gameObject();
        EXPECT_NE(model->GetComponent<Animator>(), nullptr) << "the animated model is the first child";
        EXPECT_NE(a->transform()->FindDeep("Basketball"), nullptr);
        EXPECT_NE(a->transform()->FindDeep("Bip001 Head"), nullptr);

        auto skins = a->GetComponentsInChildren<SkinnedMeshRenderer>();
        ASSERT_EQ(skins.size(), 1u) << "the game flashes the whole player through one renderer";
        const SkinnedMeshRenderer* skin = skins[0];
        std::string why;
        EXPECT_TRUE(skin->sharedMesh->Validate(&why)) << why;
        EXPECT_GE(skin->bones.size(), 15u);
        EXPECT_LE(skin->bones.size(), 20u);
        EXPECT_EQ(skin->bones.size(), skin->sharedMesh->bindposes.size());
        for (const Transform* bone : skin->bones) {
            ASSERT_NE(bone, nullptr);
            EXPECT_TRUE(bone->IsChildOf(model->transform()));
        }
        // The ball and the other players touch the actor's own body.
        EXPECT_NE(a->GetComponent<SphereCollider>(), nullptr);
        EXPECT_NE(a->GetComponent<Rigidbody>(), nullptr);
    }
}

TEST_F(CharacterTest, AFarPlayerIsTheSameRigWithUnderHalfTheTriangles) {
    for (int id : csv().KeysOfBasicRole()) {
        SCOPED_TRACE(Role(id).resource);
        GameObject* a = Resources::Instantiate("Actor/" + Role(id).resource);
        ASSERT_NE(a, nullptr);
        const SkinnedMeshRenderer* skin = a->GetComponentsInChildren<SkinnedMeshRenderer>()[0];
        // The middle level, then the far one: each lighter than the one before.
        ASSERT_EQ(skin->lods.size(), 2u);
        const Mesh& near = *skin->sharedMesh;
        const Mesh* heavier = &near;
        float threshold = 1.f;
        for (const MeshLod& lod : skin->lods) {
            ASSERT_NE(lod.mesh, nullptr);
            const Mesh& m = *lod.mesh;
            SCOPED_TRACE(m.name);
            std::string why;
            EXPECT_TRUE(m.Validate(&why)) << why;
            // Drawn with the same bones: the same bind poses, and no vertex on a bone the near
            // body lacks.
            ASSERT_EQ(m.bindposes.size(), near.bindposes.size());
            for (size_t i = 0; i < m.bindposes.size(); ++i)
                for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(m.bindposes[i].m[k], near.bindposes[i].m[k]);
            EXPECT_EQ(m.submeshCount(), near.submeshCount());
            EXPECT_LT(m.triangleCount(), heavier->triangleCount());
            EXPECT_LT(lod.belowScreenSize, threshold) << "ordered from the largest threshold down";
            // The outline's hull at most one level lighter than the body.
            EXPECT_LE(lod.outlineBelowScreenSize, threshold);
            // Not much smaller: a lighter body keeps the near one's size.
            EXPECT_NEAR(m.bounds().size().y, near.bounds().size().y, near.bounds().size().y * 0.03f);
            heavier = &m;
            threshold = lod.belowScreenSize;
        }
        EXPECT_LT(skin->lods.back().mesh->triangleCount() * 2, near.triangleCount());
    }
}

// Every level shares its vertices; the markings, stripes and socks come after the silhouette
// (the outline and the shadow leave them out), and leaving them out loses nothing of the body's
// extent.
TEST_F(CharacterTest, EveryLevelSharesItsVerticesAndKeepsDetailsWithinItsSilhouette) {
    for (int id : csv().KeysOfBasicRole()) {
        SCOPED_TRACE(Role(id).resource);
        GameObject* a = Resources::Instantiate("Actor/" + Role(id).resource);
        ASSERT_NE(a, nullptr);
        const SkinnedMeshRenderer* skin = a->GetComponentsInChildren<SkinnedMeshRenderer>()[0];
        std::vector<const Mesh*> levels{skin->sharedMesh.get()};
        for (const MeshLod& lod : skin->lods) levels.push_back(lod.mesh.get());
        for (const Mesh* m : levels) {
            SCOPED_TRACE(m->name);
            // Vertices shared within each part and welded along its seams and at its poles: no two
            // at one place with one normal, bone and swatch (every pass would shade both).
            std::set<std::tuple<long, long, long, long, long, long, int, int>> distinct;
            for (size_t i = 0; i < m->vertexCount(); ++i) {
                auto q = [](float x) { return std::lround(x * 1000.f); };
                const Vec3 &p = m->positions[i], &nr = m->normals[i];
                int swatch = -1;
                for (int k = 0; k < static_cast<int>(Swatch::Count); ++k) {
                    const UvRect r = RoleTexture::SwatchRect(static_cast<Swatch>(k));
                    if (m->uvs[i].x >= r.u0 && m->uvs[i].x <= r.u1 && m->uvs[i].y >= r.v0 &&
                        m->uvs[i].y <= r.v1)
                        swatch = k;
                }
                if (swatch < 0) continue;  // the numbers' picture
                distinct.insert(
                    {q(p.x), q(p.y), q(p.z), q(nr.x), q(nr.y), q(nr.z), m->boneWeights[i].index[0], swatch});
            }
            EXPECT_GT(distinct.size() + 16, m->vertexCount());
            const uint32_t n = m->silhouetteIndices();
            EXPECT_LT(n, m->indices.size());
            EXPECT_EQ(n % 3, 0u);
            Vec3 mn = m->positions[m->indices[0]], mx = mn;
            for (uint32_t i = 0; i < n; ++i) {
                mn = Vec3::Min(mn, m->positions[m->indices[i]]);
                mx = Vec3::Max(mx, m->positions[m->indices[i]]);
            }
            const Vec3 lo = m->bounds().min(), hi = m->bounds().max();
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR((&mn.x)[k], (&lo.x)[k], 0.05f) << "axis " << k;
                EXPECT_NEAR((&mx.x)[k], (&hi.x)[k], 0.05f) << "axis " << k;
            }
        }
    }
}

TEST_F(CharacterTest, APlayerIsAbout30TallAndTheLargeClassTallerAndBroader) {
    GameObject* small = CharacterTemplates::Instantiate(FirstRoleOfType(2));
    GameObject* large = CharacterTemplates::Instantiate(FirstRoleOfType(1));
    const Bounds s = RestBox(small), l = RestBox(large);
    EXPECT_NEAR(s.min().y, 0.f, 0.5f) << "the soles stand on the floor";
    EXPECT_GT(s.max().y, 27.f);
    EXPECT_LT(s.max().y, 33.f);
    // Measured at the head's bone: hair styles differ by more than the classes do.
    const float hs = small->transform()->FindDeep("Bip001 Head")->position().y;
    const float hl = large->transform()->FindDeep("Bip001 Head")->position().y;
    EXPECT_GT(hl / hs, 1.07f);
    EXPECT_LT(hl / hs, 1.14f);
    EXPECT_GT(l.size().x / s.size().x, 1.08f);
    // The root carries the display scale the shop also sets (3, or 3.2 for the large class).
    EXPECT_FLOAT_EQ(small->transform()->localScale().x, 3.f);
    EXPECT_FLOAT_EQ(large->transform()->localScale().x, 3.2f);
}

TEST_F(CharacterTest, TheRoleColourReachesTheJerseyOfTheToonMaterial) {
    for (int id : csv().KeysOfBasicRole()) {
        const BasicRole& role = Role(id);
        SCOPED_TRACE(role.resource);
        GameObject* a = CharacterTemplates::Instantiate(id);
        Material* m = a->GetComponentInChildren<SkinnedMeshRenderer>()->sharedMaterial();
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->shader(), nullptr);
        EXPECT_EQ(m->shader()->name(), "Rim/Toon");
        EXPECT_FLOAT_EQ(m->GetFloat("_OutLineRange"), 0.03f);
        EXPECT_FLOAT_EQ(m->GetFloat("_White"), 0.f);
        EXPECT_FLOAT_EQ(m->GetFloat("_ONOFF"), 1.f);
        ASSERT_NE(m->GetTexture("_MinTex"), nullptr) << "the low-quality skin needs its picture";
        TexturePtr tex = m->mainTexture();
        ASSERT_NE(tex, nullptr);
        // The middle of the jersey swatch, in picture pixels (v runs up, rows down).
        const UvRect r = RoleTexture::SwatchRect(Swatch::Jersey);
        const int x = static_cast<int>((r.u0 + r.u1) * 0.5f * tex->width());
        const int y = static_cast<int>((1.f - (r.v0 + r.v1) * 0.5f) * tex->height());
        const uint8_t* px = tex->image().At(x, y);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(px[c], role.colorValue[static_cast<size_t>(c)], 1) << "channel " << c;
    }
}

TEST_F(CharacterTest, RolesLookApartAndAreTheSameEveryTime) {
    std::set<std::pair<int, float>> faces;  // hair style and skin tone
    for (int id : csv().KeysOfBasicRole()) {
        const RoleLook a = MakeRoleLook(Role(id)), b = MakeRoleLook(Role(id));
        EXPECT_EQ(a.hair, b.hair);
        EXPECT_EQ(a.number, b.number);
        EXPECT_EQ(a.skin, b.skin);
        faces.insert({static_cast<int>(a.hair), a.skin.r});
    }
    EXPECT_EQ(faces.size(), csv().KeysOfBasicRole().size()) << "no two roles share hair and skin";
}

TEST_F(CharacterTest, TheControllerHasEveryStateTheGameAsksFor) {
    auto base = CharacterTemplates::BaseController();
    std::vector<std::string> names = {"idle01",   "idleLeftDribble01", "idleRightDribble01",
                                      "run01",    "runLeftDribble01",  "runRightDribble01",
                                      "sprint01", "beHit01",           "lose01",
                                      "tiaotou",  "houyangzuo",        "houyangyou",
                                      "houyang"};
    for (int i = 1; i <= CharacterStates::kShowCount; ++i)
        names.push_back(CharacterStates::Numbered("show", i));
    for (int i = 1; i <= CharacterStates::kStandCount; ++i) {
        names.push_back(CharacterStates::Numbered("stand", i));
        names.push_back(CharacterStates::Numbered("free", i));
    }
    for (int id : csv().KeysOfDunk()) names.push_back(CharacterStates::Numbered("dunk", id));
    for (const std::string& n : names) EXPECT_NE(base->FindState(n), nullptr) << n;

    // Each role's own lists name states its controller has.
    for (int id : csv().KeysOfBasicRole()) {
        const BasicRole& role = Role(id);
        auto c = CharacterTemplates::RoleController(id);
        ASSERT_NE(c, nullptr);
        for (int d : role.dunkAct)
            EXPECT_NE(c->FindState(CharacterStates::Numbered("dunk", d)), nullptr) << role.resource;
        for (int s : role.cheerAct)
            EXPECT_NE(c->FindState(CharacterStates::Numbered("show", s)), nullptr) << role.resource;
        EXPECT_NE(c->FindState(CharacterStates::Numbered("stand", role.standAct)), nullptr) << role.resource;
        EXPECT_NE(c->FindState(CharacterStates::Numbered("free", role.standAct)), nullptr) << role.resource;
    }
}

TEST_F(CharacterTest, DunkClipsLastTheirRowAndLoopsLoop) {
    auto base = CharacterTemplates::BaseController();
    for (int id : csv().KeysOfDunk()) {
        const AnimatorState* st = base->FindState(CharacterStates::Numbered("dunk", id));
        ASSERT_NE(st, nullptr);
        EXPECT_NEAR(st->clip->length(), static_cast<float>(csv().GetDunk(id)->dunkActFrame) / 30.f, 1e-4f);
        EXPECT_FALSE(st->clip->loop());
    }
    for (const char* n :
         {"idle01", "run01", "sprint01", "idleLeftDribble01", "runRightDribble01", "show03", "free02"})
        EXPECT_TRUE(base->FindState(n)->clip->loop()) << n;
    for (const char* n : {"beHit01", "lose01", "tiaotou", "houyang"})
        EXPECT_FALSE(base->FindState(n)->clip->loop()) << n;
    // The dribble events are found by clip name: the clips carry the state names.
    for (const char* n : {"idleLeftDribble01", "idleRightDribble01", "runLeftDribble01", "runRightDribble01"})
        EXPECT_EQ(base->FindState(n)->clip->name(), n);
}

TEST_F(CharacterTest, InstancesOfARoleShareOneControllerAndRolesShareMotions) {
    const int small = FirstRoleOfType(2), large = FirstRoleOfType(1);
    GameObject* a = CharacterTemplates::Instantiate(small);
    GameObject* b = CharacterTemplates::Instantiate(small);
    GameObject* c = CharacterTemplates::Instantiate(large);
    auto ca = a->GetComponentInChildren<Animator>()->controller();
    EXPECT_EQ(ca.get(), b->GetComponentInChildren<Animator>()->controller().get());
    EXPECT_NE(ca.get(), c->GetComponentInChildren<Animator>()->controller().get());
    EXPECT_EQ(ca->name(), Role(small).resource);

    // An event added to a role's clip at start-up reaches its other instances: the clip is one
    // object. Small roles play the base's clips, large ones their own class's.
    auto base = CharacterTemplates::BaseController();
    EXPECT_EQ(ca->FindState("run01")->clip.get(), base->FindState("run01")->clip.get());
    auto cl = c->GetComponentInChildren<Animator>()->controller();
    EXPECT_NE(cl->FindState("run01")->clip.get(), base->FindState("run01")->clip.get());
    EXPECT_EQ(cl->FindState("run01")->clip->name(), "run01");
    int other = 0;
    for (int id : csv().KeysOfBasicRole())
        if (id != large && Role(id).modelType == 1) other = id;
    if (other) {
        EXPECT_EQ(CharacterTemplates::RoleController(other)->FindState("dunk02")->clip.get(),
                  cl->FindState("dunk02")->clip.get());
    }
}

TEST_F(CharacterTest, TheDribbleMeetsTheFloorWhenTheSoundPlays) {
    // The game adds the dribble sound at 0.45 of the standing dribbles and 0.5 of the running
    // ones; the ball must be on the floor then, and up at the hand half a bounce away.
    for (int type : {2, 1}) {
        GameObject* a = CharacterTemplates::Instantiate(FirstRoleOfType(type));
        auto* anim = a->GetComponentInChildren<Animator>();
        for (const auto& [state, at] :
             std::vector<std::pair<const char*, float>>{{"idleLeftDribble01", 0.45f},
                                                        {"idleRightDribble01", 0.45f},
                                                        {"runLeftDribble01", 0.5f},
                                                        {"runRightDribble01", 0.5f}}) {
            SCOPED_TRACE(state);
            const float len = anim->controller()->FindState(state)->clip->length();
            EXPECT_NEAR(BoneAt(a, state, len * at).y, 3.f, 0.35f) << "ball centre one radius above the floor";
            // The top of the bounce is under the dribbling hand.
            const Vec3 top = BoneAt(a, state, 0);
            const char* hand =
                std::string(state).find("Left") != std::string::npos ? "Bip001 L Hand" : "Bip001 R Hand";
            const Vec3 palm = a->transform()->FindDeep(hand)->position();
            EXPECT_GT(top.y, 6.5f);
            EXPECT_LT(top.y, palm.y);
            EXPECT_LT(Vec3::Distance(top, palm), 8.f);
        }
        // Left and right dribble on their own sides.
        EXPECT_LT(BoneAt(a, "idleLeftDribble01", 0).x, 0.f);
        EXPECT_GT(BoneAt(a, "idleRightDribble01", 0).x, 0.f);
    }
}

TEST_F(CharacterTest, AtEachDunksHighestPointTheBallIsOverTheRim) {
    // The game lifts the body to the row's height and stops it 6 short of the basket (plus the
    // row's forward offset); the clip must hold the ball above the rim there, within its radius.
    for (int type : {2, 1}) {
        GameObject* a = CharacterTemplates::Instantiate(FirstRoleOfType(type));
        for (int id : csv().KeysOfDunk()) {
            const Dunk& row = *csv().GetDunk(id);
            SCOPED_TRACE("dunk " + std::to_string(id));
            const float h = static_cast<float>(row.touchFrame[0]) / 30.f;
            const float forward = 3.f * static_cast<float>(row.offsetNum[0][1]) / 100.f;
            a->transform()->SetPosition({0, DunkRootHeight(row, h), -(6.f - forward)});
            const Vec3 ball = BoneAt(a, CharacterStates::Numbered("dunk", id).c_str(), h);
            EXPECT_GT(ball.y, 48.f + 1.f);
            EXPECT_LT(ball.y, 48.f + 9.f);
            EXPECT_LT(std::hypot(ball.x, ball.z), 5.5f) << "within the rim seen from above";
            // After the release the ball comes down below the rim.
            const float end = static_cast<float>(row.dunkActFrame) / 30.f;
            a->transform()->SetPosition({0, DunkRootHeight(row, end), 0});
            EXPECT_LT(BoneAt(a, CharacterStates::Numbered("dunk", id).c_str(), end).y, 8.f);
        }
    }
}

TEST_F(CharacterTest, TheRagdollIsTheSameBodyWithJointedPhysicsBodies) {
    GameObject* r = CharacterTemplates::InstantiateRagdoll(FirstRoleOfType(2));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetComponentInChildren<Animator>(true), nullptr);
    ASSERT_EQ(r->GetComponentsInChildren<SkinnedMeshRenderer>().size(), 1u);
    auto bodies = r->GetComponentsInChildren<Rigidbody>();
    auto joints = r->GetComponentsInChildren<Joint>();
    EXPECT_EQ(bodies.size(), 7u) << "the trunk and each arm one body, each leg two";
    EXPECT_EQ(joints.size(), bodies.size() - 1) << "every body but the first hangs on another";
    EXPECT_EQ(bodies.front()->gameObject()->name(), "Bip001 Pelvis") << "the game pushes the first body";
    for (Joint* j : joints) {
        ASSERT_NE(j->connectedBody(), nullptr);
        EXPECT_TRUE(j->transform()->IsChildOf(j->connectedBody()->transform()));
    }
}

TEST_F(CharacterTest, AThrownRagdollHoldsTogetherAndComesToRestOnTheFloor) {
    PhysicsWorld world(*scene);
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -5, 0});
    floor->AddComponent<BoxCollider>()->SetSize({2000, 10, 2000});
    GameObject* r = CharacterTemplates::InstantiateRagdoll(FirstRoleOfType(1));
    r->transform()->SetPosition({0, 10, 0});
    Step(1);
    // The game's shove: on the first body, up and away.
    Rigidbody* first = r->GetComponentInChildren<Rigidbody>();
    first->AddForce(Vec3{0.7f, 1, 0.7f} * 2000.f, ForceMode::Impulse);
    float highest = 0;
    for (int i = 0; i < 250; ++i) {
        Step(1, 1.f / 50.f);
        highest = std::max(highest, first->position().y);
    }
    EXPECT_GT(highest, 25.f) << "the shove throws the player";
    for (Joint* j : r->GetComponentsInChildren<Joint>())
        EXPECT_LT(Vec3::Distance(j->WorldAnchor(), j->ConnectedWorldAnchor()), 3.f)
            << j->gameObject()->name();
    const Vec3 head = r->transform()->FindDeep("Bip001 Head")->position();
    EXPECT_LT(head.y, 20.f) << "lying down, not standing";
    EXPECT_GT(head.y, -1.f) << "on the floor, not through it";
    EXPECT_LT(first->velocity().Magnitude(), 15.f) << "settled after five seconds";
}

}  // namespace
}  // namespace rr
