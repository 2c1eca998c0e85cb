#pragma once
// A scene with the shipped tables loaded once per suite and the content templates registered
// from them (characters, balls, courts).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Assets.h"
#include "game/content/ball/BallTemplates.h"
#include "game/content/characters/CharacterTemplates.h"
#include "game/content/court/CourtTemplates.h"
#include "game/data/Csv.h"
#include "support/SceneFixture.h"

namespace rr::test {

class ContentTest : public SceneTest {
protected:
    static void SetUpTestSuite() {
        Assets::ClearOverrides();
        csv_ = std::make_unique<Csv>();
        CharacterTemplates::Register(*csv_);
        BallTemplates::Register(*csv_);
        CourtTemplates::Register(*csv_);
    }
    static void TearDownTestSuite() {
        CharacterTemplates::Reset();
        BallTemplates::Reset();
        csv_.reset();
    }
    static const Csv& csv() { return *csv_; }

private:
    static inline std::unique_ptr<Csv> csv_;
};

}  // namespace rr::test
