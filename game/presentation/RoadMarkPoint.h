#pragma once
// One segment of the progress road on the court background: its twelve node places and, per
// node, the piece of path that leads on to the next node in its two looks ("to do" and "done").
// All three lists run in slot order, nearest the road's start first (GenMark fills them).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace rr {

class RoadMarkPoint : public Component {
public:
    std::vector<ObjectHandle> markPoint;      // 12 node places
    std::vector<ObjectHandle> lineObjYellow;  // 12 "to do" path pieces
    std::vector<ObjectHandle> lineObjBlue;    // 12 "done" path pieces
};

}  // namespace rr
