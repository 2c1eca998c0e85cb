#include "game/gameplay/RagdollController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/RagdollManager.h"
#include "game/platform/QualityManager.h"

namespace rr {
namespace {

// The match manager's SetActorSkin(object, true), the quality's look of a character model: with
// outlines on, the outline width; without, the unlit shader showing the small texture. The
// renderer's own material copy is changed, never the role's shared one. At merge this becomes
// the call into the match manager, which does the same for the actors.
// The quality-dependent look of a character, as the match's players wear it.
void ApplyActorSkin(GameObject* object) {
    if (GameManager* gm = GameManager::Instance) gm->SetActorSkin(object, true);
}

// Hands the ragdoll back to the pool of its role, through the match's ragdoll manager.
void ReturnToPool(int id, GameObject* ragdoll) {
    if (RagdollManager* manager = RagdollManager::Instance) manager->Return(id, ragdoll);
}

}  // namespace

bool RagdollController::isShown() const { return gameObject()->activeSelf(); }

void RagdollController::Prepare() {
    CaptureRestPose();
    // The joints' rest is this pose too, taken now: at a first show the bones are already bent
    // as the knocked player stood by the time the physics world meets them.
    std::vector<Joint*> joints;
    gameObject()->GetComponentsInChildren<Joint>(joints, true);
    for (Joint* j : joints) j->TakeRestPose();
    if (auto* skin = gameObject()->GetComponentInChildren<SkinnedMeshRenderer>(true)) skin->material();
}

void RagdollController::Show() {
    gameObject()->SetActive(true);
    if (!isInit) {
        ApplyActorSkin(gameObject());
        CaptureRestPose();
        isInit = true;
    }
    time = Time::Now(Clock::Real) + kShowSeconds;
}

void RagdollController::CaptureRestPose() {
    rigidboys.clear();
    pos.clear();
    rot.clear();
    riders_.clear();
    riderPos_.clear();
    riderRot_.clear();
    // Depth first from the root's children: parents before their children, which is the order
    // the restore needs.
    struct Walk {
        RagdollController* self;
        void operator()(Transform* t) const {
            for (Transform* child : t->children()) {
                GameObject* o = child->gameObject();
                if (auto* body = o->GetComponent<Rigidbody>()) {
                    self->rigidboys.emplace_back(body);
                    self->pos.push_back(child->localPosition());
                    self->rot.push_back(child->localRotation());
                } else {
                    self->riders_.emplace_back(o);
                    self->riderPos_.push_back(child->localPosition());
                    self->riderRot_.push_back(child->localRotation());
                }
                (*this)(child);
            }
        }
    };
    Walk{this}(transform());
}

void RagdollController::RestoreRestPose() {
    // Local poses first, all of them (a body's world pose depends on its parents'), then the
    // velocities: a body taken out of the world keeps its velocity for when it comes back.
    for (size_t i = 0; i < riders_.size(); ++i)
        if (GameObject* o = riders_[i].Get())
            o->transform()->SetLocalPositionAndRotation(riderPos_[i], riderRot_[i]);
    for (size_t i = 0; i < rigidboys.size(); ++i)
        if (Rigidbody* rb = rigidboys[i].Get()) rb->transform()->SetLocalPositionAndRotation(pos[i], rot[i]);
    for (const Handle<Rigidbody>& h : rigidboys) {
        if (Rigidbody* rb = h.Get()) {
            rb->SetVelocity({});
            rb->SetAngularVelocity({});
        }
    }
}

bool RagdollController::TakePose(const GameObject* source) {
    if (!source) return false;
    const Transform* from = source->transform();
    transform()->SetPositionAndRotation(from->position(), from->rotation());
    auto* mine = gameObject()->GetComponentInChildren<SkinnedMeshRenderer>(true);
    auto* theirs = source->GetComponentInChildren<SkinnedMeshRenderer>(true);
    // Unseen, the actor's animator wrote only the bones someone reads: the whole pose now.
    if (auto* animator = source->GetComponentInChildren<Animator>(true)) animator->WritePoseNow();
    // One role's actor and ragdoll share their mesh; another rig's bone offsets would tear this
    // one apart.
    if (!mine || !theirs || mine->sharedMesh != theirs->sharedMesh ||
        mine->bones.size() != theirs->bones.size() || mine->bones.empty())
        return false;
    // The bones' common parent (the model, which the animator may move) first.
    Transform* model = mine->bones[0]->parent();
    const Transform* theirModel = theirs->bones[0]->parent();
    if (model && theirModel && model != transform())
        model->SetLocalPositionAndRotation(theirModel->localPosition(), theirModel->localRotation());
    for (size_t i = 0; i < mine->bones.size(); ++i) {
        Transform* to = mine->bones[i];
        const Transform* src = theirs->bones[i];
        if (to && src) to->SetLocalPositionAndRotation(src->localPosition(), src->localRotation());
    }
    return true;
}

void RagdollController::Launch(const Vec3& velocity, const Vec3& spin) {
    float mass = 0.f;
    Vec3 centre{};
    for (const Handle<Rigidbody>& h : rigidboys) {
        if (Rigidbody* rb = h.Get()) {
            centre += rb->transform()->position() * rb->mass();
            mass += rb->mass();
        }
    }
    if (mass <= 0.f) return;
    centre /= mass;
    // Transforms, not the bodies' poses: the bones were just posed and the physics world reads
    // them at its next step.
    for (const Handle<Rigidbody>& h : rigidboys) {
        if (Rigidbody* rb = h.Get()) {
            rb->SetVelocity(velocity + Vec3::Cross(spin, rb->transform()->position() - centre));
            rb->SetAngularVelocity(spin);
        }
    }
}

void RagdollController::PutAway() {
    if (!gameObject()->activeSelf()) return;
    gameObject()->SetActive(false);
    RestoreRestPose();
    ReturnToPool(Id, gameObject());
}

void RagdollController::Update() {
    if (Time::Now(Clock::Real) >= time) PutAway();
}

}  // namespace rr
