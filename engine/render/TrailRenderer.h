#pragma once
// A ribbon behind a moving object: it drops a point whenever the object has moved
// `minVertexDistance`, each point fades out `time` seconds (scaled game time) after it was
// dropped, and the ribbon turns to face the camera. Points live in a fixed ring: no allocation
// while it runs. Re-enabling a trail starts it afresh, so a ball put back on the centre spot does
// not drag a streak across the court. In a scene nobody sees (Scene::seen() false, headless) it
// keeps no points at all: nothing but the drawing may read them.
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/RenderComponent.h"

namespace rr {

class TrailRenderer : public RenderComponent {
public:
    TrailRenderer() : RenderComponent(RenderKind::Trail) {}

    float time = 0.4f;              // seconds a point lives
    float startWidth = 3.f;         // at the object
    float endWidth = 0.f;           // at the oldest point
    ColorGradient colorGradient = ColorGradient::Fade(Color4::White(), Color4::White().WithAlpha(0.f));
    float minVertexDistance = 1.f;
    bool emitting = true;

    // Ring capacity (drops the points).
    void SetMaxPoints(int n);
    void Clear();
    // Stored points plus the live head at the object.
    int positionCount() const { return count_ > 0 ? count_ + 1 : 0; }

    struct Point {
        Vec3 position;
        double time;
    };
    // i = 0 is the oldest stored point.
    const Point& GetPoint(int i) const;
    Vec3 headPosition() const;

    Bounds worldBounds() const override;
    void Awake() override;
    void OnEnable() override;
    // Points are dropped and aged after every update of the frame, when the object is in place.
    void LateUpdate() override;

private:
    std::vector<Point> ring_;
    int start_ = 0, count_ = 0;
    Vec3 boundsMin_{}, boundsMax_{};
};

}  // namespace rr
