/*
 * Shows the guidance on the court: a row of step markers from a start point to a target, and
 * effects for a dunk. Start creates the objects hidden, ShowStep stores the two ends and chooses
 * the effect, and LateUpdate places the markers each frame until HideStep clears isShow. Objects
 * that could not be created stay null and are skipped.
 */
#include "game/modes/TutorMananger.h"

#include "engine/math/Quat.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/GameManager.h"
#include "game/modes/ModeStateManager.h"

namespace rr {
namespace {
GameObject* Make(const char* path, Transform* parent) {
    GameObject* o = Resources::Instantiate(path, parent);
    if (o) o->SetActive(false);
    return o;
}
void Show(GameObject* o, bool on) {
    // Calls SetActive only on a real change, since LateUpdate comes through here every frame.
    if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void TutorMananger::Awake() { Instance.Set(this); }

void TutorMananger::Start() {
    // Once the first league match is won the guidance is never needed again.
    if (LocalDataManager::GetLocalData(LocalDataType::FirstWholeMatch, false)) return;
    Transform* parent = ts ? ts : transform();
    for (int i = 0; i < num; ++i) step[static_cast<size_t>(i)] = Make("Misc/tutorStep", parent);
    tutorFx = Make("Misc/tutorFx", parent);
    tutorFx1 = Make("Misc/tutorFx1", parent);
    tutorFx2 = Make("Misc/tutorFx2", parent);
    tutorFx3 = Make("Misc/tutorFx3", parent);
}

void TutorMananger::ShowStep(const Vec3& start, const Vec3& target, bool isDunk) {
    if (!created()) return;
    ModeStateManager* modes = ModeStateManager::Instance;
    if (modes && modes->type == E_ModeStateType::Tutorial && modes->tutorNum == 1) {
        GameObject* shown = nullptr;
        GameManager* gm = GameManager::Instance;
        if (isDunk && gm && !gm->actorList.empty()) {
            const float x = gm->actorList[0]->transform()->position().x;
            // The first actor's x picks one of three effects. The edges differ: exactly 100 still
            // gives the middle one, exactly -100 already gives tutorFx2.
            shown = x > 100 ? tutorFx3 : (x <= -100 ? tutorFx2 : tutorFx1);
        }
        for (GameObject* o : {tutorFx1, tutorFx2, tutorFx3}) Show(o, o == shown);
        Show(tutorFx, false);
    } else {
        Show(tutorFx, isDunk);
        for (GameObject* o : {tutorFx1, tutorFx2, tutorFx3}) Show(o, false);
    }
    isShow = true;
    st = start;
    // The target is put on the floor but the start keeps its height, so markers from a raised
    // start descend along the line.
    end = {target.x, 0, target.z};
}

void TutorMananger::HideStep() {
    isShow = false;
    for (GameObject* o : step) Show(o, false);
}

void TutorMananger::LateUpdate() {
    if (!isShow) {
        Show(tutorFx, false);
        return;
    }
    dir = (end - st).Normalized() * 20.f;
    const float d = (end - st).Magnitude();
    for (int i = 1; i <= num; ++i) {
        GameObject* m = step[static_cast<size_t>(i - 1)];
        if (!m) continue;
        // Markers stand 20 apart and none goes past the target: at a distance of 50 the ones at 20
        // and 40 show, and the third, due at 60, is hidden.
        if (d < 20.f * static_cast<float>(i)) {
            Show(m, false);
            continue;
        }
        Show(m, true);
        m->transform()->SetPosition(st + dir * static_cast<float>(i));
        if (dir.SqrMagnitude() > 0.f) m->transform()->SetRotation(Quat::LookRotation(dir, Vec3::Up()));
    }
}

}  // namespace rr
