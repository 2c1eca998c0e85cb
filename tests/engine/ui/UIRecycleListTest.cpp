// The recycling list under a scroll view, and the spring that glides a scroll view to a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRecycleList.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISpringPanel.h"
#include "engine/ui/UIWidget.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

// Drives a recycling list of seven items inside a clipped scroll view and checks which rows the
// items hold after jumps, small moves, changes of the row count and spring glides. The view object
// carries the panel, the scroll view and later the spring, and the list with its items hangs below
// it. Row r lies at y = -100 r in the list, and HeldRows and VisibleRows turn places back into
// rows by that rule. Tests move the view, call Step so that the list can follow, then compare the
// rows or read what onUpdateItem added to reported.
class RecycleListTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Input::SetScreenSize(720, 1280);
        input = std::make_unique<ScriptedInput>();
        Input::SetSource(input.get());
        GameObject* rootObj = GameObject::Create("UIRoot");
        rootObj->AddComponent<UIRoot>();
        view = GameObject::Create("View", rootObj->transform());
        auto* panel = view->AddComponent<UIPanel>();
        panel->clipping = UIPanel::Clipping::Clip;
        panel->clipSize = {400, 500};
        scroll = view->AddComponent<UIScrollView>();
        GameObject* listObj = GameObject::Create("List", view->transform());
        list = listObj->AddComponent<UIRecycleList>();
        list->itemSize = 100;
        list->onUpdateItem = [this](GameObject*, int, int row) { reported.push_back(row); };
        // Seven items span 700 units. The clip is 500 high and can hold the middles of six rows at
        // most, when both ends fall exactly on one, so at least one item is to spare.
        for (int i = 0; i < 7; ++i)
            GameObject::Create("Item", listObj->transform())->AddComponent<UIWidget>()->SetSize(380, 90);
    }
    void TearDown() override {
        // Input was given a bare pointer to the fixture's ScriptedInput, so it is taken back
        // before the fixture frees that object.
        Input::SetSource(nullptr);
        SceneTest::TearDown();
    }
    // The rows the clip region shows, from the items' places (every visible row must be held).
    std::vector<int> HeldRows() const {
        std::vector<int> rows;
        for (Transform* t : list->transform()->children()) {
            // An item switched off holds no row, wherever it was left.
            if (!t->gameObject()->activeSelf()) continue;
            rows.push_back(static_cast<int>(std::lround(-t->localPosition().y / 100.f)));
        }
        // Recycling leaves the children out of row order, and the binary search in the jump test
        // needs them sorted. Doubles are kept so that the test can find them.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // The first and last rows whose middle lies inside the clip region.
    std::pair<int, int> VisibleRows() const {
        const UIRect clip = scroll->panel()->worldClip();
        // With no row in the clip this gives lo > hi, so a loop from lo to hi does nothing and the
        // checks against the wanted row fail.
        int lo = 1 << 30, hi = -1;
        for (int r = 0; r < list->rowCount(); ++r) {
            const float y = list->transform()->TransformPoint({0, -r * 100.f, 0}).y;
            if (y <= clip.y1 && y >= clip.y0) lo = std::min(lo, r), hi = std::max(hi, r);
        }
        return {lo, hi};
    }

    std::unique_ptr<ScriptedInput> input;
    GameObject* view = nullptr;
    UIScrollView* scroll = nullptr;
    UIRecycleList* list = nullptr;
    std::vector<int> reported;
};

TEST_F(RecycleListTest, AJumpOfAnyLengthSettlesInOneFrameWithEveryVisibleRowHeld) {
    list->SetRowCount(10000);
    Step(2);
    EXPECT_EQ(HeldRows(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    struct Case {
        int row;
    } cases[] = {{9000}, {37}, {9999}, {0}, {5000}};
    for (const Case& c : cases) {
        UISpringPanel::Jump(view, {0, list->OffsetForRowCentred(c.row), 0});
        // A single frame, whatever the distance: from row 9999 to row 0 the seven items must land
        // at once.
        Step();
        const auto [lo, hi] = VisibleRows();
        const std::vector<int> held = HeldRows();
        EXPECT_EQ(std::set<int>(held.begin(), held.end()).size(), held.size()) << "each row once";
        for (int r = lo; r <= hi; ++r)
            EXPECT_TRUE(std::binary_search(held.begin(), held.end(), r))
                << "row " << r << " after a jump to " << c.row;
        EXPECT_LE(lo, c.row);
        EXPECT_GE(hi, c.row);
    }
}

TEST_F(RecycleListTest, AListAtRestReportsNothingAndAShortListSwitchesItsSpareItemsOff) {
    list->SetRowCount(10000);
    Step(2);
    // Drops the reports of the first layout, so that what follows counts only changes.
    reported.clear();
    Step(10);
    EXPECT_TRUE(reported.empty());
    // Two rows down: the window moves by one row and only the item that changed rows is reported.
    scroll->MoveRelative({0, 200});
    Step();
    // The held rows go from 0 to 6 over to 1 to 7: the item that had row 0 takes row 7, and the
    // other six keep theirs.
    EXPECT_EQ(reported, (std::vector<int>{7}));

    list->SetRowCount(3);
    Step();
    // Four of the seven items are now off and HeldRows passes over them.
    EXPECT_EQ(HeldRows(), (std::vector<int>{0, 1, 2}));
}

TEST_F(RecycleListTest, TheSpringGlidesToItsRowKeepsTheClipInPlaceAndYieldsToTheFinger) {
    list->SetRowCount(500);
    Step(2);
    // The panel sits on the very object the spring moves, so its clip would travel with the
    // contents unless it is shifted back by as much.
    const UIRect before = scroll->panel()->worldClip();
    const float target = list->OffsetForRowCentred(250);
    bool done = false;
    UISpringPanel::Begin(view, {0, target, 0}, 8.f)->onFinished = [&] { done = true; };
    Step(10);
    const float midway = view->transform()->localPosition().y;
    EXPECT_GT(midway, 0.f);
    EXPECT_LT(midway, target);
    // Ends as soon as the spring reports, and after 300 frames at the latest, so a spring that
    // never settles fails the check below instead of hanging.
    for (int i = 0; i < 300 && !done; ++i) Step();
    EXPECT_TRUE(done);
    // Nearly exact: the spring has to end on its target, not just close to it.
    EXPECT_FLOAT_EQ(view->transform()->localPosition().y, target);
    const UIRect after = scroll->panel()->worldClip();
    EXPECT_NEAR(after.y0, before.y0, 1e-2);
    EXPECT_NEAR(after.y1, before.y1, 1e-2);
    const auto [lo, hi] = VisibleRows();
    EXPECT_LE(lo, 250);
    EXPECT_GE(hi, 250);

    // A drag stops a spring that is still on its way.
    auto* spring = UISpringPanel::Begin(view, {0, list->OffsetForRowCentred(0), 0}, 8.f);
    Step(3);
    scroll->OnDragStart();
    Step();
    EXPECT_FALSE(spring->enabled());
    scroll->OnDragEnd();
}

}  // namespace
}  // namespace rr
