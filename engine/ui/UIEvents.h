#pragma once
// Touch handling of the UI. Objects that take touches carry a UICollider (the widget's rectangle,
// or a size of its own); components that react derive from UIInteractive. Each frame the event
// system hit-tests the finger against the colliders in draw order (the topmost wins, a panel's
// clip hides what lies outside it) and sends press, click and drag to the object hit. A drag
// that no component of the pressed object takes goes to the nearest ancestor that does (a
// scroll view around its buttons); once a press has turned into a drag it is no longer a click.
#include <functional>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/UIDrawList.h"
#include "engine/scene/Component.h"

namespace rr {

class UIRoot;

class UICollider : public Component {
public:
    // Zero size: use the widget on the same object.
    Vec2 size{};
    Vec2 center{};
    // The hit rectangle in layout space (bounds of the widget's corners), empty when none.
    UIRect worldRect() const;
};

class UIInteractive : public Component {
public:
    virtual void OnPress(bool /*pressed*/) {}
    virtual void OnClick() {}
    // Return true to take drags (the event system then stops looking up the hierarchy).
    virtual bool WantsDrag() const { return false; }
    virtual void OnDragStart() {}
    virtual void OnDrag(Vec2 /*deltaLayout*/) {}
    virtual void OnDragEnd() {}
};

// Plain callbacks for any object: the screens bind their handlers here.
class UIEventListener : public UIInteractive {
public:
    std::function<void()> onClick;
    std::function<void(bool)> onPress;
    std::function<void(Vec2)> onDrag;
    static UIEventListener* Get(class GameObject* obj);
    void OnPress(bool p) override {
        if (onPress) onPress(p);
    }
    void OnClick() override {
        if (onClick) onClick();
    }
    bool WantsDrag() const override { return static_cast<bool>(onDrag); }
    void OnDrag(Vec2 d) override {
        if (onDrag) onDrag(d);
    }
};

// Lives on the UIRoot's object; created by the root.
class UIEventSystem : public Component {
public:
    static UIEventSystem* Current();
    // Pixels the finger must travel before a press becomes a drag.
    float dragThresholdPixels = 12.f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The object under a point (layout units), topmost first, or nothing.
    GameObject* HitTest(Vec2 layoutPoint) const;
    // The press under way began on the UI: the game must not treat the finger as its own.
    bool pressOnUI() const { return pressed_ != nullptr; }
    // The finger is over a collider right now, pressed or not.
    bool IsPointerOverUI() const;
    GameObject* pressedObject() const { return pressed_; }
    // Every click anywhere (the game plays its click sound here).
    std::function<void(GameObject*)> onAnyClick;

private:
    UIRoot* root() const;
    template <typename F> void Send(GameObject* o, F&& f);
    UIInteractive* FindDragTarget(GameObject* o) const;
    GameObject* pressed_ = nullptr;
    uint64_t pressedId_ = 0;
    UIInteractive* dragTarget_ = nullptr;
    uint64_t dragTargetObjId_ = 0;
    bool dragging_ = false;
    Vec2 pressPx_{}, lastPx_{};
};

}  // namespace rr
