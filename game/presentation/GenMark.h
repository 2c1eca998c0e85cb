#pragma once
// Fills a progress-road segment's RoadMarkPoint from the segment's objects: the first `len`
// children of "pointRoot", "lineRootYellow" and "lineRootBlue", each list sorted by the local z
// of its objects, nearest the start first. It runs on the first frame `flag` is set, and also at
// creation when the segment is made with `flag` set: the road reads the lists the moment the
// start screen is first entered, which can come before the segment's first frame.
#include "engine/scene/Component.h"

namespace rr {

class GenMark : public Component {
public:
    bool flag = false;  // set up with the object
    int len = 12;

    void Awake() override;
    void Update() override;
    // Fills the lists now; false (logged) when a root is missing or has fewer than `len` children.
    bool Generate();
};

}  // namespace rr
