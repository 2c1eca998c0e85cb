#pragma once
// Touch handling of the UI. Objects that take touches carry a UICollider (the widget's rectangle,
// or a size of its own); components that react derive from UIInteractive. Each frame, before the
// components' Update, the scene's event system hit-tests the finger against the colliders of
// every root of the scene in draw order (the root made last lies on top; within a root the
// topmost widget wins and a panel's clip hides what lies outside it) and sends press, click and
// drag to the object hit. A drag that no component of the pressed object takes goes to the
// nearest ancestor that does (a scroll view around its buttons); once a press has turned into a
// drag it is no longer a click.
//
// One event system per scene, made by the first root: a HUD and a menu in one scene share one
// press, and another scene's roots are never looked at. The pressed object and the drag target
// are held by handle: a button destroyed mid-press just ends the press.
#include <functional>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/UIDrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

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

class UIEventSystem : public SceneSystem {
public:
    explicit UIEventSystem(Scene& scene) : scene_(scene) {}
    // The current scene's, or nothing when it has no UI.
    static UIEventSystem* Current();
    // Pixels the finger must travel before a press becomes a drag.
    float dragThresholdPixels = 12.f;

    void Update(float dt) override;

    // Roots register themselves as they wake; a destroyed root drops out by itself.
    void AddRoot(UIRoot* root);
    // The first root made that is still there, or nothing.
    UIRoot* FirstRoot() const;

    // The object under a point in screen pixels (origin bottom-left), topmost first, or nothing.
    GameObject* HitTestScreen(Vec2 px) const;
    // The object under a point in one root's layout units, or nothing.
    static GameObject* HitTest(const UIRoot* root, Vec2 layoutPoint);
    // The press under way began on the UI: the game must not treat the finger as its own.
    bool pressOnUI() const { return static_cast<bool>(pressed_); }
    // The finger is over a collider right now, pressed or not.
    bool IsPointerOverUI() const;
    GameObject* pressedObject() const { return pressed_.Get(); }
    // Every click anywhere (the game plays its click sound here).
    std::function<void(GameObject*)> onAnyClick;

private:
    template <typename F> void Send(GameObject* o, F&& f);
    UIInteractive* FindDragTarget(GameObject* o) const;
    Scene& scene_;
    std::vector<Handle<UIRoot>> roots_;
    ObjectHandle pressed_;
    Handle<UIInteractive> dragTarget_;
    Handle<UIRoot> pressRoot_;  // the root the press began in: its scale turns pixels into drags
    bool dragging_ = false;
    Vec2 pressPx_{}, lastPx_{};
    std::vector<Handle<UIInteractive>> sendScratch_;
};

}  // namespace rr
