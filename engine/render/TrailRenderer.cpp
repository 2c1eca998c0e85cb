/*
 * Keeps a trail's recent positions in a ring: the oldest is at start_ and count_ entries follow,
 * wrapping at the end. LateUpdate expires old points, drops a new one if the head has moved far
 * enough, then refits the bounds that worldBounds returns.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace rr {

void TrailRenderer::Awake() {
    // Keeps a capacity already chosen through SetMaxPoints.
    if (ring_.empty()) SetMaxPoints(64);
}

void TrailRenderer::SetMaxPoints(int n) {
    ring_.assign(static_cast<size_t>(std::max(2, n)), Point{});
    Clear();
}

void TrailRenderer::Clear() {
    start_ = 0;
    count_ = 0;
}

void TrailRenderer::OnEnable() {
    RenderComponent::OnEnable();
    Clear();
}

const TrailRenderer::Point& TrailRenderer::GetPoint(int i) const {
    // `i` must be below count_. With 64 slots and start_ = 62, i = 3 reads slot 65 % 64 = 1.
    return ring_[static_cast<size_t>((start_ + i) % static_cast<int>(ring_.size()))];
}

Vec3 TrailRenderer::headPosition() const { return transform()->position(); }

void TrailRenderer::LateUpdate() {
    // Only the drawing reads the points: where nobody sees the scene, the trail keeps none.
    if (!gameObject()->scene()->seen()) return;
    const double now = Time::time;
    // Age out from the oldest end.
    while (count_ > 0 && now - GetPoint(0).time >= time) {
        start_ = (start_ + 1) % static_cast<int>(ring_.size());
        --count_;
    }
    const Vec3 head = headPosition();
    if (emitting) {
        bool drop = count_ == 0;
        if (!drop) {
            const Vec3 last = GetPoint(count_ - 1).position;
            // Compares squares, which saves a square root.
            drop = (head - last).SqrMagnitude() >= minVertexDistance * minVertexDistance;
        }
        if (drop) {
            const int cap = static_cast<int>(ring_.size());
            if (count_ == cap) {  // full: the oldest makes room
                start_ = (start_ + 1) % cap;
                --count_;
            }
            ring_[static_cast<size_t>((start_ + count_) % cap)] = {head, now};
            ++count_;
        }
    }
    Vec3 mn = head, mx = head;
    for (int i = 0; i < count_; ++i) {
        mn = Vec3::Min(mn, GetPoint(i).position);
        mx = Vec3::Max(mx, GetPoint(i).position);
    }
    // The ribbon turns with the camera, so half its greater width is added on each axis: 3 wide
    // adds 1.5.
    float w = std::max(startWidth, endWidth) * 0.5f;
    boundsMin_ = mn - Vec3{w, w, w};
    boundsMax_ = mx + Vec3{w, w, w};
}

Bounds TrailRenderer::worldBounds() const { return Bounds::FromMinMax(boundsMin_, boundsMax_); }

}  // namespace rr
