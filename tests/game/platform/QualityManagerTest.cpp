// Quality detection: the thresholds, the four answers per level, detecting once, and reading
// the device's memory.
#include <gtest/gtest.h>

#include "engine/host/DeviceInfo.h"
#include "game/platform/QualityManager.h"

namespace rr {
namespace {

// QualityManager keeps its detected level in static state that outlives a single test, so the
// fixture resets it before and after each one. A test either calls Classify with plain numbers, or
// injects DeviceFigures and lets the first CurrentQuality() call turn them into a level that the
// visual switches then follow. The DeviceInfo checks at the end need no fixture, because they
// parse text passed in directly and then query the running machine.
class QualityTest : public ::testing::Test {
protected:
    void SetUp() override { QualityManager::Reset(); }
    void TearDown() override {
        // Withdraws the injected figures, so that a later detection does not classify this test's
        // device.
        QualityManager::SetDeviceFigures(std::nullopt);
        QualityManager::Reset();
    }
};

// The rows sit on both sides of each threshold. One figure below a level's minimum is enough to
// lose that level: 999 MB of graphics memory with 3000 MB of system memory is Medium, while 1000
// with 3000 is High.
TEST_F(QualityTest, ThresholdsDecideTheLevel) {
    struct Case {
        int g, m, w;
        Quality expected;
    } cases[] = {
        {512, 2048, 720, Quality::Medium},   // 2 GB, 512 MB graphics, 720 px
        {512, 800, 720, Quality::Worst},     // 800 MB of memory
        {4096, 16384, 480, Quality::Worst},  // a 480-pixel-wide screen, whatever the memory
        {110, 850, 481, Quality::Low},       // just past every floor
        {109, 850, 481, Quality::Worst},    {110, 849, 481, Quality::Worst},
        {350, 1500, 481, Quality::Medium},  {349, 1500, 481, Quality::Low},
        {350, 1499, 481, Quality::Low},     {1000, 3000, 481, Quality::High},
        {999, 3000, 481, Quality::Medium},  {1000, 2999, 481, Quality::Medium},
        {-1, -1, 720, Quality::Worst},  // memory that could not be read
    };
    for (const Case& c : cases)
        EXPECT_EQ(QualityManager::Classify(c.g, c.m, c.w), c.expected) << c.g << " " << c.m << " " << c.w;
}

TEST_F(QualityTest, EachLevelGetsItsVisuals) {
    struct Case {
        DeviceFigures figures;
        Quality level;
        bool fx, extraSmall, extraBig, shadows;
    } cases[] = {
        {{100, 800, 480}, Quality::Worst, false, false, false, false},
        {{200, 1000, 540}, Quality::Low, true, true, false, false},
        {{512, 2048, 720}, Quality::Medium, true, true, true, true},
        {{2048, 8192, 1080}, Quality::High, true, true, true, true},
    };
    for (const Case& c : cases) {
        // The level is cached after the first detection, so without this reset each later row
        // would still report Worst from the first.
        QualityManager::Reset();
        QualityManager::SetDeviceFigures(c.figures);
        EXPECT_EQ(QualityManager::CurrentQuality(), c.level);
        EXPECT_EQ(QualityManager::isShowFx(), c.fx) << QualityName(c.level);
        EXPECT_EQ(QualityManager::isShowSceneExtraSamll(), c.extraSmall) << QualityName(c.level);
        EXPECT_EQ(QualityManager::isShowSceneExtraBig(), c.extraBig) << QualityName(c.level);
        EXPECT_EQ(QualityManager::isShowShadowAndOutline(), c.shadows) << QualityName(c.level);
    }
}

TEST_F(QualityTest, DetectsOnFirstUseOnlyAndIsLowUntilThen) {
    EXPECT_FALSE(QualityManager::hasInit);
    // Read the field here, not CurrentQuality(), because that call would itself run the detection.
    EXPECT_EQ(QualityManager::currentQuality, Quality::Low);
    QualityManager::SetDeviceFigures(DeviceFigures{2048, 8192, 1080});
    EXPECT_EQ(QualityManager::CurrentQuality(), Quality::High);
    EXPECT_TRUE(QualityManager::hasInit);
    // These figures would classify as Worst, so a level that stays High proves the second call did
    // not detect again.
    QualityManager::SetDeviceFigures(DeviceFigures{0, 0, 0});
    EXPECT_EQ(QualityManager::CurrentQuality(), Quality::High);
}

TEST_F(QualityTest, LevelNamesAreTheAnalyticsValues) {
    EXPECT_EQ(QualityName(Quality::Worst), "Worst");
    EXPECT_EQ(QualityName(Quality::Low), "Low");
    EXPECT_EQ(QualityName(Quality::Medium), "Medium");
    EXPECT_EQ(QualityName(Quality::High), "High");
}

TEST(DeviceInfoTest, MemTotalIsReadInMegabytes) {
    // The kB figure is divided by 1024 and the fraction dropped: 16314444 / 1024 is about
    // 15932.07.
    EXPECT_EQ(DeviceInfo::ParseMemTotalMB("MemTotal:       16314444 kB\nMemFree:  100 kB\n"), 15932);
    EXPECT_EQ(DeviceInfo::ParseMemTotalMB("MemFree:  100 kB\nMemTotal: 2097152 kB\n"), 2048);
    EXPECT_EQ(DeviceInfo::ParseMemTotalMB("MemFree:  100 kB\n"), -1);
    EXPECT_EQ(DeviceInfo::ParseMemTotalMB("MemTotal: lots\n"), -1);
    EXPECT_EQ(DeviceInfo::ParseMemTotalMB(""), -1);
    // This input is in bytes, so the divisor is 1024 * 1024, and the trailing newline is accepted.
    EXPECT_EQ(DeviceInfo::ParseVramBytesMB("8589934592\n"), 8192);
    EXPECT_EQ(DeviceInfo::ParseVramBytesMB("none"), -1);
    // This machine, whatever it has: both figures are known.
    EXPECT_GT(DeviceInfo::SystemMemoryMB(), 0);
    EXPECT_GT(DeviceInfo::GraphicsMemoryMB(), 0);
}

}  // namespace
}  // namespace rr
