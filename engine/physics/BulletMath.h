#pragma once
// Conversions between our math types and Bullet's. Internal to engine/physics: only .cpp files
// include this, so no Bullet header reaches the game.
#include <btBulletDynamicsCommon.h>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace rr::bt {

inline btVector3 To(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 From(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion To(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat From(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(const Vec3& p, const Quat& q) { return btTransform(To(q), To(p)); }

// What a Bullet collision object stands for; kept in its user index, the component in its user
// pointer.
enum ObjectTag : int { kTagNone = -1, kTagBody = 1, kTagCollider = 2 };

}  // namespace rr::bt
