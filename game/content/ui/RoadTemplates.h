#pragma once
// The progress road's templates and its layer on the start screen:
//   "Misc/roadObj"          the 3D node on a mark point: a stone in four looks (ahead, ahead with
//                           a reward waiting, won, won with its reward taken) and a padlock;
//   "UI/Item/NewRoadItem"   the node's interface: the number on its badge, the score pill, the
//                           reward bubble (a court picture, a character's face or a ball).
// Each is registered with its start-up check.
namespace rr {

class NewRoadBgItem;
class Transform;

struct RoadTemplates {
    static constexpr const char* kRoadObjPath = "Misc/roadObj";
    static constexpr const char* kRoadItemPath = "UI/Item/NewRoadItem";
    static void Register();

    // The road's layer of a screen, under `screenRoot` (not under its sliding content: the nodes
    // follow the 3D road, they must not slide with the buttons): a panel just below the screen's
    // own (`screenDepth`), whose full-screen touch area takes the drags that start anywhere off
    // the buttons, with the nodes' parent in it. The screen sets `playAction` and calls Init().
    static NewRoadBgItem* BuildRoadLayer(Transform* screenRoot, int screenDepth);
};

}  // namespace rr
