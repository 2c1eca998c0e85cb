#pragma once
// The dunk camera: a keyframed shot around the dunker, chosen by where the dunk started. The
// DunkLens row covering the ball's position (the enemy's dunks mirrored onto the player's end,
// so one set of rows serves both) gives the field of view and four key poses, each an offset
// from the dunker's head along his right, up and forward directions (times 3) and Euler angles
// relative to his facing. The key times come from the dunk's own Dunk row (dunkLensFrameGroup,
// frames at 30 per second): the camera moves linearly from key to key in scaled time, holds the
// last pose, and at the start of the second and third stretch sets the time scale of the dunk's
// slow motion (dunkLensSpeed[1], [2]), once each.
//
// The dunk id is chosen by the dunker's animation driver in its own handler of the event that
// starts the dunk, which may run after the camera's switch: the dunk id, the lens row and the
// key frames are therefore read on the first camera update after activation (still before that
// frame is drawn), not in Activate.
#include <array>

#include "engine/math/Vec.h"
#include "engine/scene/Handle.h"
#include "game/gameplay/MatchTypes.h"
#include "game/presentation/CameraState.h"

namespace rr {

struct Dunk;
struct DunkLens;

class CameraStateDunk : public CameraState {
public:
    CameraStateDunk(CameraBehaviour& owner, Transform* anchor);
    Transform* GetDesiredCameraTransform() override;
    void Activate(Actor* actor) override;
    void Deactivate() override;

    Vec3 pos0{}, pos1{};  // the pose applied last: offset and angles
    std::array<Vec3, 4> framePos{}, frameRot{};
    std::array<float, 4> frameTime{};
    float ratio = 0;  // how far into the current stretch
    bool flag1 = false, flag2 = false, isFirst = false, isEnd = false;
    E_TeamType teamType = E_TeamType::None;
    float currentTime = 0;
    ObjectHandle headTs;
    int dunkId = 0;
    const DunkLens* lens = nullptr;  // the row filming this dunk
    const Dunk* dunk = nullptr;

private:
    // The dunk's rows and key frames; false (said once in the log) when one is missing.
    bool ReadDunk(Actor* dunker);
    void ApplyPose(Actor* dunker, const Vec3& offset, const Vec3& angles);
    // Hands the kept head back to its animator (see Activate).
    void LetGoOfHead();
    bool failed_ = false;
    ObjectHandle keptHead_;  // the head this camera asked its animator to keep worked out
};

}  // namespace rr
