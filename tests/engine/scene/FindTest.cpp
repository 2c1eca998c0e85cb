// Find by name goes through an index; it must answer exactly what a walk over every object
// answers (the first active, not yet destroyed namesake in the scene's order), whatever was
// created, renamed, switched off, reparented or destroyed before.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

using FindTest = test::SceneTest;

GameObject* Walk(const Scene& scene, const std::string& name) {
    GameObject* found = nullptr;
    scene.ForEachObject([&](GameObject* o) {
        if (!found && o->activeInHierarchy() && !o->destroyPending() && o->name() == name) found = o;
    });
    return found;
}

TEST_F(FindTest, AnswersAsAWalkOverEveryObjectDoes) {
    const std::vector<std::string> names{"thumb", "green", "actorRoot", "Text", "Bip001"};
    std::vector<ObjectHandle> made;
    uint32_t rng = 12345;
    auto next = [&rng](uint32_t n) {
        rng = rng * 1664525u + 1013904223u;
        return (rng >> 8) % n;
    };
    auto any = [&]() -> GameObject* {
        for (int tries = 0; tries < 8 && !made.empty(); ++tries)
            if (GameObject* o = made[next(static_cast<uint32_t>(made.size()))].Get()) return o;
        return nullptr;
    };
    for (int step = 0; step < 600; ++step) {
        GameObject* o = any();
        switch (next(6)) {
            case 0:
            case 1: {
                GameObject* parent = next(3) == 0 ? o : nullptr;
                made.emplace_back(GameObject::Create(names[next(5)], parent ? parent->transform() : nullptr));
                break;
            }
            case 2:
                if (o) o->SetName(names[next(5)]);
                break;
            case 3:
                if (o) o->SetActive(!o->activeSelf());
                break;
            case 4:
                if (o) GameObject::Destroy(o);
                break;
            case 5:
                Step();
                break;
        }
        for (const std::string& n : names)
            ASSERT_EQ(GameObject::Find(n), Walk(*scene, n)) << "'" << n << "' after step " << step;
    }
    EXPECT_EQ(GameObject::Find("nobody"), nullptr);
}

}  // namespace
}  // namespace rr
