// What the renderer reads off a mesh to draw it cheaply: the silhouette's share of the indices
// (outlines and ground shadows leave the details out, per submesh) and whether its skin is rigid
// (every vertex on one bone at full weight: the skinning without the blend), and which level of
// detail is drawn at a size on screen.
#include <gtest/gtest.h>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace rr {
namespace {

// Two submeshes of 36 indices each (two boxes), the silhouette ending where the test says.
Mesh TwoBoxes(uint32_t silhouette) {
    MeshBuilder b;
    b.AddBox({1, 1, 1});
    b.BeginSubMesh();
    b.AddBox({1, 1, 1});
    Mesh m = b.Build("two");
    m.silhouetteIndexCount = silhouette;
    return m;
}

TEST(MeshSilhouette, CutsEachSubmeshAtTheSilhouettesEnd) {
    struct Case {
        uint32_t silhouette;
        uint32_t all, first, second;  // silhouetteIndices(), then each submesh's count
    };
    const Case cases[] = {
        {0, 72, 36, 36},    // none set: everything
        {72, 72, 36, 36},   // all of it
        {500, 72, 36, 36},  // past the end: clamped, never beyond the indices
        {54, 54, 36, 18},   // inside the second submesh
        {36, 36, 36, 0},    // the second submesh is all detail
        {12, 12, 12, 0},
    };
    for (const Case& c : cases) {
        Mesh m = TwoBoxes(c.silhouette);
        ASSERT_EQ(m.submeshCount(), 2u);
        EXPECT_EQ(m.silhouetteIndices(), c.all) << c.silhouette;
        SubMesh a = m.GetSilhouetteSubMesh(0), b = m.GetSilhouetteSubMesh(1);
        EXPECT_EQ(a.firstIndex, 0u);
        EXPECT_EQ(a.indexCount, c.first) << c.silhouette;
        EXPECT_EQ(b.firstIndex, 36u);
        EXPECT_EQ(b.indexCount, c.second) << c.silhouette;
        EXPECT_EQ(m.GetSilhouetteSubMesh(5).indexCount, 0u);  // no such submesh
    }
}

TEST(MeshSilhouette, SurvivesACopy) {
    Mesh m = TwoBoxes(54);
    Mesh copy(m);
    Mesh assigned;
    assigned = m;
    EXPECT_EQ(copy.silhouetteIndices(), 54u);
    EXPECT_EQ(assigned.silhouetteIndices(), 54u);
}

TEST(MeshRigidSkin, OnlyWhenEveryVertexHasOneBoneAtFullWeight) {
    MeshBuilder b;
    b.AddBox({1, 1, 1});
    EXPECT_FALSE(b.Build("unskinned").rigidSkin());

    b.Clear();
    b.SetBone(0);
    b.AddBox({1, 1, 1});
    b.SetBone(3);
    b.AddBox({1, 1, 1});
    Mesh m = b.Build("rigid");
    ASSERT_TRUE(m.skinned());
    EXPECT_TRUE(m.rigidSkin());

    // One blended vertex is enough to need the blend; the answer follows MarkDirty().
    m.boneWeights[5] = BoneWeight{{0, 3, 0, 0}, {128, 127, 0, 0}};
    m.MarkDirty();
    EXPECT_FALSE(m.rigidSkin());
    m.boneWeights[5] = BoneWeight::Rigid(3);
    m.MarkDirty();
    EXPECT_TRUE(m.rigidSkin());
}

TEST(MeshLevelsOfDetail, EachLevelTakesOverBelowItsThreshold) {
    auto full = std::make_shared<Mesh>("full"), mid = std::make_shared<Mesh>("mid"),
         low = std::make_shared<Mesh>("low");
    const std::vector<MeshLod> lods{{mid, 0.2f}, {low, 0.08f}};
    const struct {
        float size;
        const Mesh* expected;
    } cases[] = {{1.f, full.get()},  {0.2f, full.get()}, {0.19f, mid.get()},
                 {0.08f, mid.get()}, {0.05f, low.get()}, {0.f, low.get()}};
    for (const auto& c : cases) EXPECT_EQ(MeshForScreenSize(full.get(), lods, c.size), c.expected) << c.size;
    EXPECT_EQ(MeshForScreenSize(full.get(), {}, 0.01f), full.get());
    // A level without a mesh keeps the one before it.
    EXPECT_EQ(MeshForScreenSize(full.get(), {{nullptr, 0.5f}, {low, 0.1f}}, 0.3f), full.get());
}

TEST(MeshLevelsOfDetail, TheOutlineTakesALevelBelowTheLargerOfItsThresholds) {
    auto full = std::make_shared<Mesh>("full"), mid = std::make_shared<Mesh>("mid"),
         low = std::make_shared<Mesh>("low");
    const std::vector<MeshLod> lods{{mid, 0.3f, 0.5f}, {low, 0.15f, 0.3f}};
    const struct {
        float size;
        const Mesh *body, *hull;
    } cases[] = {{0.8f, full.get(), full.get()}, {0.5f, full.get(), full.get()},
                 {0.4f, full.get(), mid.get()},  {0.3f, full.get(), mid.get()},
                 {0.29f, mid.get(), low.get()},  {0.1f, low.get(), low.get()}};
    for (const auto& c : cases) {
        EXPECT_EQ(MeshForScreenSize(full.get(), lods, c.size), c.body) << c.size;
        EXPECT_EQ(OutlineMeshForScreenSize(full.get(), lods, c.size), c.hull) << c.size;
    }
    // Without its own threshold a level's hull follows its body.
    const std::vector<MeshLod> plain{{mid, 0.3f}, {low, 0.15f}};
    for (float size : {0.6f, 0.2f, 0.05f})
        EXPECT_EQ(OutlineMeshForScreenSize(full.get(), plain, size),
                  MeshForScreenSize(full.get(), plain, size))
            << size;
}

}  // namespace
}  // namespace rr
