#include "game/presentation/CameraStateDunk.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/data/CsvRecords.h"
#include "game/data/CsvUtils.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/HelpUtil.h"
#include "game/presentation/CameraBehaviour.h"

namespace rr {

CameraStateDunk::CameraStateDunk(CameraBehaviour& owner, Transform* anchor)
    : CameraState(owner, anchor, Kind::Following, "Pos0", "Dir0", "CameraOffsetDunk", "CameraPosDunk",
                  "CameraDirDunk") {}

void CameraStateDunk::Activate(Actor* actor) {
    actorTs = actor;
    teamType = actor ? actor->teamType : E_TeamType::None;
    Transform* head = actor ? HelpUtil::FindDeepChild(actor->transform(), "Bip001 Head") : nullptr;
    headTs = head ? head->gameObject() : nullptr;
    // The camera's place follows the head, and the joystick turns by the camera: a headless
    // run must read the head where the window does, so its pose is kept worked out.
    LetGoOfHead();
    if (head)
        if (auto* animator = head->gameObject()->GetComponentInParent<Animator>();
            animator && animator->KeepCurrent(head))
            keptHead_ = head->gameObject();
    lens = nullptr;
    dunk = nullptr;
    currentTime = 0;
    flag1 = flag2 = isEnd = false;
    isFirst = true;
    failed_ = false;
    if (actor && !head) {
        Log::Error("dunk camera: ", actor->gameObject()->name(),
                   " has no \"Bip001 Head\" bone: the camera holds");
        failed_ = true;
    }
}

void CameraStateDunk::Deactivate() {
    SetFieldOfView(90);
    LetGoOfHead();
}

void CameraStateDunk::LetGoOfHead() {
    GameObject* head = keptHead_.Get();
    keptHead_ = nullptr;
    if (!head) return;
    if (auto* animator = head->GetComponentInParent<Animator>()) animator->LetGo(head->transform());
}

bool CameraStateDunk::ReadDunk(Actor* dunker) {
    dunkId = dunker->dunkId;
    dunk = CsvUtils::GetDunk(dunkId);
    if (!dunk) {
        Log::Error("dunk camera: dunk ", dunkId, " of ", dunker->gameObject()->name(),
                   " has no Dunk row: the camera holds");
        return false;
    }
    Vec3 p = dunker->transform()->position();
    if (Ball* ball = Ball::Instance) p = ball->transform()->position();
    if (teamType == E_TeamType::Enmey) p = {-p.x, p.y, -p.z};
    lens = CsvUtils::GetDunkCamera(p, [this](int count) { return owner_.lensRandom().Range(0, count); });
    if (!lens) {
        Log::Error("dunk camera: the DunkLens table has no row: the camera holds");
        return false;
    }
    SetFieldOfView(static_cast<float>(lens->field));
    Log::Info("dunk camera: dunk ", dunkId, " filmed by DunkLens row ", lens->id);
    // The table's start-up check guarantees six numbers a key and four key frames a dunk.
    const FloatList* keys[4] = {&lens->frame1Num, &lens->frame2Num, &lens->frame3Num, &lens->frame4Num};
    for (size_t k = 0; k < 4; ++k) {
        const FloatList& f = *keys[k];
        framePos[k] = Vec3{f[0], f[1], f[2]} * 3.f;
        frameRot[k] = {f[3], f[4], f[5]};
        frameTime[k] = k == 0 ? 0.f : static_cast<float>(dunk->dunkLensFrameGroup[k]) / 30.f;
    }
    return true;
}

void CameraStateDunk::ApplyPose(Actor* dunker, const Vec3& offset, const Vec3& angles) {
    pos0 = offset;
    pos1 = angles;
    const Transform* d = dunker->transform();
    const Vec3 head = headTs.Get()->transform()->position();
    posTs->SetPosition(head + d->right() * offset.x + d->up() * offset.y + d->forward() * offset.z);
    posTs->SetRotation(d->rotation() * Quat::Euler(angles));
    lookAtTs->SetPosition(posTs->position() + posTs->forward());
}

Transform* CameraStateDunk::GetDesiredCameraTransform() {
    Actor* dunker = actorTs.Get();
    if (failed_ || !dunker || !headTs.Get()) return nullptr;
    if (isFirst) {
        if (!ReadDunk(dunker)) {
            failed_ = true;
            return nullptr;
        }
        // The dunk began this frame: its clock starts from here, in step with the dunker's.
        ApplyPose(dunker, framePos[0], frameRot[0]);
        isFirst = false;
    } else {
        currentTime += Time::deltaTime;
        if (currentTime >= frameTime[3]) {
            // Past the last key: the end pose once, then the markers stay where it left them
            // while the dunker drops away from the rim.
            if (!isEnd) ApplyPose(dunker, framePos[3], frameRot[3]);
            isEnd = true;
        } else {
            // Half-open stretches: a frame landing exactly on a key belongs to the stretch it
            // begins, and a stretch of no length is never entered (no division by zero).
            for (size_t k = 1; k < 4; ++k) {
                if (!(frameTime[k - 1] <= currentTime && currentTime < frameTime[k])) continue;
                if (k == 2 && !flag1) {
                    flag1 = true;
                    Time::timeScale = dunk->dunkLensSpeed[1];
                }
                if (k == 3 && !flag2) {
                    flag2 = true;
                    Time::timeScale = dunk->dunkLensSpeed[2];
                }
                ratio = (currentTime - frameTime[k - 1]) / (frameTime[k] - frameTime[k - 1]);
                ApplyPose(dunker, Vec3::LerpUnclamped(framePos[k - 1], framePos[k], ratio),
                          Vec3::LerpUnclamped(frameRot[k - 1], frameRot[k], ratio));
                break;
            }
        }
    }
    DefaultPos->SetPosition(posTs->position());
    DefaultLookat->SetPosition(lookAtTs->position());
    return PlaceOffset();
}

}  // namespace rr
