#pragma once
// The progress road on the game's main scene and shell, headless: the road's layer on a stand-in
// screen under the UI root, the court background showing the road and the camera on its ready
// view, as the start screen has them. Enter(level) saves the progress and enters the road.
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "game/content/ui/RoadTemplates.h"
#include "game/data/LocalDataManager.h"
#include "game/presentation/BgManager.h"
#include "game/presentation/CameraBehaviour.h"
#include "game/ui/ScreenFixture.h"
#include "game/ui/menus/NewRoadBgItem.h"
#include "game/ui/menus/NewRoadItem.h"
#include "game/ui/menus/NewRoadObj.h"
#include "game/ui/menus/RoadFigures.h"

namespace rr::test {

class RoadTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        GameObject* screen = GameObject::Create("Screen", uiRoot->transform());
        road = RoadTemplates::BuildRoadLayer(screen->transform(), 100);
        road->playAction = [this] { ++plays; };
        Step();  // the match manager's start-up: the court rewards of the road
    }

    // Saves `level` as the next level to win with a score for every level before it (the
    // player's score is the level's number mod 7 + 1, the opponents' 0), and enters the road.
    void Enter(int level, bool justWon = false) {
        LocalDataManager::SetLocalData(LocalDataType::TaskLevel, level);
        std::vector<int> scores;
        for (int n = 1; n < level; ++n) scores.insert(scores.end(), {ScoreOf(n), 0});
        LocalDataManager::SetIntArray(LocalDataType::TaskScore, scores);
        gm->isShowTaskLevel = justWon;
        BgManager::Instance->HideAll();
        main.cameraBehaviour->SwitchReadyNow();
        road->Init();
        Step(2);
    }
    static int ScoreOf(int level) { return level % 7 + 1; }

    NewRoadItem* Item(int i, int a) const { return road->roadItem[static_cast<size_t>(a + 12 * i)].Get(); }
    NewRoadObj* Obj(int i, int a) const { return road->roadObj[static_cast<size_t>(a + 12 * i)].Get(); }
    float SegmentZ(int i) const {
        return road->bgArry[static_cast<size_t>(i)]->transform()->localPosition().z;
    }
    float PivotZ() const { return road->pivot->transform()->localPosition().z; }

    // The item that shows `level`, or nothing.
    NewRoadItem* ItemOf(int level) const {
        for (const auto& h : road->roadItem)
            if (h && h->index() == level) return h.Get();
        return nullptr;
    }
    int CurrentCount() const {
        int n = 0;
        for (const auto& h : road->roadItem) n += h && h->isNow ? 1 : 0;
        return n;
    }

    // Every node as its segment stands: the level its place on the road stands for (a segment
    // that has moved k loops from its start place shows loop k), the item and the 3D node showing
    // it in the state it has against `level`, the score of a completed one saved for it, the path
    // after it walked exactly when the level is won. Empty when all agree.
    std::string Inconsistencies(int level) const {
        std::string out;
        const int loop = level / 48;
        for (int i = 0; i < 4; ++i) {
            const float moved = (SegmentZ(i) - 57.f * static_cast<float>(i)) / 228.f;
            const int k = loop + static_cast<int>(std::lround(moved));
            for (int a = 0; a < 12; ++a) {
                const int n = a + 12 * i + 48 * k + 1;
                const std::string at = "segment " + std::to_string(i) + " slot " + std::to_string(a) + ": ";
                const NewRoadItem* item = Item(i, a);
                const NewRoadObj* obj = Obj(i, a);
                if (item->index() != n)
                    out += at + "shows " + std::to_string(item->index()) + " at the place of " +
                           std::to_string(n) + "\n";
                const bool done = n < level, now = n == level;
                if (item->isNow != now || item->scoreShown() != done || item->numberShown() != (done || now))
                    out += at + "level " + std::to_string(n) + " is not shown as " +
                           (done  ? "won"
                            : now ? "current"
                                  : "ahead") +
                           "\n";
                const bool wonLook =
                    obj->look() == NewRoadObj::Look::Level1 || obj->look() == NewRoadObj::Look::Reward1;
                if (wonLook != done || obj->locked() != (n > level))
                    out += at + "the stone of level " + std::to_string(n) + " has the wrong look\n";
                if (done) {
                    const std::string want = std::to_string(ScoreOf(n)) + ":0";
                    if (item->labelScore->text() != want)
                        out += at + "level " + std::to_string(n) + " shows " +
                               std::string(item->labelScore->text()) + "\n";
                }
                if (road->PathDone(i, a) != done)
                    out += at + "the path after level " + std::to_string(n) + " is " +
                           (done ? "still to do" : "walked") + "\n";
            }
        }
        return out;
    }

    // The current node's place on screen in pixels (origin bottom-left).
    Vec2 ScreenPoint(const NewRoadItem* item) const {
        const Vec3 w = item->body->transform()->TransformPoint({0, 14, 0});
        return uiRoot->LayoutToScreen({w.x, w.y});
    }

    NewRoadBgItem* road = nullptr;
    int plays = 0;
};

}  // namespace rr::test
