#pragma once
// A fresh scene and process state per test, stepped with a fixed frame time.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "support/ProcessState.h"

namespace rr::test {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        scene = std::make_unique<Scene>();
        scene->MakeCurrent();
    }
    void TearDown() override {
        scene.reset();
        ResetProcessState();
    }
    void Step(int frames = 1, float dt = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i) {
            Input::BeginFrame();
            scene->Frame(dt);
        }
    }
    std::unique_ptr<Scene> scene;
};

}  // namespace rr::test
