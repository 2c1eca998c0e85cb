// The layout components: the whole-screen container, the root's taller design height, and the
// scale by proximity.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "game/ui/base/UIContainer.h"
#include "game/ui/base/UIProximityScale.h"
#include "game/ui/base/UIRootExtend.h"
#include "support/SceneFixture.h"

namespace rr::test {
namespace {

// Checks how screen sizes in pixels become layout units, and how an object's scale follows its
// distance to another. The layout is at least 720 by 1280: a taller screen keeps the width and
// grows the height, a wider one keeps the height and grows the width. The container and the root
// are tried both as they are made and after the screen has changed. The proximity cases place one
// object away from the other and step a frame so that the scale is worked out.
struct ScreenCase {
    int w, h;
    int layoutWidth, layoutHeight;
};

class LayoutScreenTest : public SceneTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LayoutScreenTest, TheContainerCoversTheScreenAndTheRootTakesItsHeight) {
    const ScreenCase& c = GetParam();
    Input::SetScreenSize(c.w, c.h);
    GameObject* box = GameObject::Create("Box");
    auto* container = box->AddComponent<UIContainer>();
    ASSERT_NE(container->widget, nullptr) << "a widget is added when the object has none";
    EXPECT_EQ(container->widget, box->GetComponent<UIWidget>());
    EXPECT_FLOAT_EQ(container->widget->width, static_cast<float>(c.layoutWidth));
    EXPECT_FLOAT_EQ(container->widget->height, static_cast<float>(c.layoutHeight));

    GameObject* ui = GameObject::Create("UI Root");
    // UIRoot goes on first, since UIRootExtend adjusts the root on the same object. No frame is
    // stepped, so the layout has to be right as soon as the component is added.
    auto* root = ui->AddComponent<UIRoot>();
    ui->AddComponent<UIRootExtend>();
    EXPECT_EQ(root->layout().height, c.layoutHeight);
    EXPECT_EQ(root->layout().width, c.layoutWidth);
}

// 1080x2340 scales by 720/1080 to 720x1560. 1536x2048 is wider than 9:16, so 1280/2048 applies and
// gives 960x1280; 1440x2560 is exactly 9:16 and halves to the base size.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutScreenTest,
                         ::testing::Values(ScreenCase{720, 1280, 720, 1280},
                                           ScreenCase{1080, 2340, 720, 1560},
                                           ScreenCase{1536, 2048, 960, 1280},
                                           ScreenCase{1440, 2560, 720, 1280}));

class LayoutWidgetTest : public SceneTest {};

TEST_F(LayoutWidgetTest, TheContainerRefitsWhenShownOnAScreenThatChanged) {
    Input::SetScreenSize(720, 1280);
    GameObject* box = GameObject::Create("Box");
    auto* container = box->AddComponent<UIContainer>();
    box->SetActive(false);
    // The screen changes while the box is inactive and no frame is stepped, so activation itself
    // has to fit the widget again.
    Input::SetScreenSize(1080, 2340);
    box->SetActive(true);
    EXPECT_FLOAT_EQ(container->widget->height, 1560.f);
}

TEST_F(LayoutWidgetTest, TheRootExtendFollowsAWindowThatIsResized) {
    Input::SetScreenSize(720, 1280);
    GameObject* ui = GameObject::Create("UI Root");
    auto* root = ui->AddComponent<UIRoot>();
    ui->AddComponent<UIRootExtend>();
    Step();
    Input::SetScreenSize(1080, 2340);
    Step();
    EXPECT_EQ(root->layout().height, 1560);
    // From tall to wide, the height has to come back down to 1280 and not stay at the 1560 of the
    // screen before.
    Input::SetScreenSize(1536, 2048);
    Step();
    EXPECT_EQ(root->layout().height, 1280);
    EXPECT_EQ(root->layout().width, 960);
}

struct ProximityCase {
    ProximityAxis axis;
    Vec3 otherAt;
    float scale;  // x and y of the resulting scale
};

class ProximityTest : public SceneTest, public ::testing::WithParamInterface<ProximityCase> {};

// Full size (1) when touching, 0.5 at 200 and beyond, along the chosen axis only.
TEST_P(ProximityTest, TheScaleFollowsTheDistanceAlongItsAxis) {
    const ProximityCase& c = GetParam();
    GameObject* other = GameObject::Create("Slot");
    other->transform()->SetPosition(c.otherAt);
    GameObject* key = GameObject::Create("Key");
    auto* p = key->AddComponent<UIProximityScale>();
    p->maxScale = {1, 1, 1};
    p->minScale = {0.5f, 0.5f, 1};
    p->minScaleDistance = 200;
    p->proximityAxis = c.axis;
    p->proximityObject = other->transform();
    Step();
    EXPECT_FLOAT_EQ(key->transform()->localScale().x, c.scale);
    EXPECT_FLOAT_EQ(key->transform()->localScale().y, c.scale);
    EXPECT_FLOAT_EQ(key->transform()->localScale().z, 1.f);
}

// The scale falls in a straight line from 1 at distance 0 to 0.5 at 200: 50 away gives 1 - 0.5 *
// 50 / 200 = 0.875. The sign of the offset does not matter, and beyond 200 the scale stays at 0.5.
INSTANTIATE_TEST_SUITE_P(
    Distances, ProximityTest,
    ::testing::Values(ProximityCase{ProximityAxis::Y, {0, 0, 0}, 1.f},
                      ProximityCase{ProximityAxis::Y, {0, 100, 0}, 0.75f},
                      ProximityCase{ProximityAxis::Y, {0, -200, 0}, 0.5f},  // exactly at minScaleDistance
                      ProximityCase{ProximityAxis::Y, {0, 900, 0}, 0.5f},
                      ProximityCase{
                          ProximityAxis::Y, {900, 50, 0}, 0.875f},  // x does not count on the y axis
                      ProximityCase{ProximityAxis::X, {-50, 900, 0}, 0.875f}));

}  // namespace
}  // namespace rr::test
