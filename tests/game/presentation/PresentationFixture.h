#pragma once
// A scene with the shipped tables and queries loaded, the content templates registered (roles,
// balls, courts and effects) and a chosen quality level (High unless a test says otherwise).
#include <gtest/gtest.h>

#include "engine/render/QualitySettings.h"
#include "game/content/fx/FxTemplates.h"
#include "game/data/CsvSaved.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"
#include "game/platform/QualityManager.h"
#include "tests/game/content/ContentFixture.h"

namespace rr::test {

class PresentationTest : public ContentTest {
protected:
    static void SetUpTestSuite() {
        ContentTest::SetUpTestSuite();
        CsvUtils::SetSaved(CsvSaved::FromLocalData(nullptr));
        CsvUtils::Load(csv());
        GlobalCsv::Load(csv());
        FxTemplates::Register();
    }
    static void TearDownTestSuite() {
        FxTemplates::Reset();
        CsvUtils::SetSaved({});
        ContentTest::TearDownTestSuite();
    }
    void SetUp() override {
        ContentTest::SetUp();
        SetQuality(Quality::High);
    }
    void TearDown() override {
        ContentTest::TearDown();
        QualityManager::SetDeviceFigures(std::nullopt);
        QualityManager::Reset();
        QualitySettings::shadowDistance = QualitySettings::kUnlimited;
    }
    // Device figures that classify as `q`.
    static void SetQuality(Quality q) {
        static constexpr DeviceFigures kFigures[] = {
            {64, 512, 720}, {200, 1024, 720}, {512, 2048, 720}, {2048, 4096, 1080}};
        QualityManager::SetDeviceFigures(kFigures[static_cast<int>(q)]);
        QualityManager::Reset();
        ASSERT_EQ(QualityManager::CurrentQuality(), q);
    }
};

}  // namespace rr::test
