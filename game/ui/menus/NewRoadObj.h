#pragma once
// The 3D node of one level on the progress road ("Misc/roadObj"), standing on a mark point of a
// road segment. It has five looks, shown by Set: a current or future node with or without a
// reward (reward0, level0), a completed node with or without one (reward1, level1), and the lock
// a future node also carries.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace rr {

class NewRoadObj : public Component {
public:
    // Set up with the template.
    ObjectHandle reward0, level0;  // current or future: a reward waits here / a plain node
    ObjectHandle reward1, level1;  // completed: a reward was won here / a plain node
    ObjectHandle lockObj;          // a future node's lock

    // Shows the look of level `index` while `nowLevel` is the current one; an index below 1
    // (before the road's start) hides the node.
    void Set(int index, int nowLevel);

    // What Set shows, for the road's own checks and the tests.
    enum class Look { Hidden, Reward0, Level0, Reward1, Level1 };
    Look look() const { return look_; }
    bool locked() const { return locked_; }

private:
    Look look_ = Look::Hidden;
    bool locked_ = false;
};

}  // namespace rr
