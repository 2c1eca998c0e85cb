#pragma once
// The labels of one scene that are enabled on active objects, in no order. An undrawn frame lays
// out only these (UIRoot::LayOut) instead of walking the whole interface tree for them: a menu
// tree of a thousand objects holds a few dozen live labels, and only the ones whose text, size
// or scale changed since they were last laid out need looking at.
#include <cstddef>
#include <vector>

#include "engine/scene/Scene.h"

namespace rr {

class UILabel;

class UILabelList : public SceneSystem {
public:
    // Room for every label of the game's screens at once: a label shown in open play (a score
    // card's) must not be the one that grows the list there.
    explicit UILabelList(Scene&) { labels_.reserve(512); }
    // Enabled labels join, disabled or destroyed ones leave (UILabel's OnEnable / OnDisable).
    void Add(UILabel* label);
    void Remove(UILabel* label);
    size_t size() const { return labels_.size(); }
    UILabel* operator[](size_t i) const { return labels_[i]; }

private:
    std::vector<UILabel*> labels_;
};

}  // namespace rr
