#include "game/presentation/BgManager.h"

#include <cstdio>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/court/CourtMood.h"
#include "game/content/court/CourtTemplates.h"
#include "game/content/court/CourtView.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/platform/QualityManager.h"

namespace rr {

int BgManager::Slot(int courtId) { return CourtSlot(courtId); }

void BgManager::Awake() {
    Instance.Set(this);
    // Real-time shadows are a device setting, kept apart from the court's light (which each
    // court replaces when shown): off on the two lowest levels, where the match gives every
    // player a blob shadow instead.
    const bool shadows = QualityManager::CurrentQuality() > Quality::Low;
    QualitySettings::shadowDistance = shadows ? QualitySettings::kUnlimited : 0.f;

    for (int i = 0; i < kSlots; ++i) AddExtras(i);
    alphaId = Shader::PropertyToID("_Alpha");
}

void BgManager::AddExtras(int i) {
    const bool small = QualityManager::isShowSceneExtraSamll(), big = QualityManager::isShowSceneExtraBig();
    {
        GameObject* root = bg[static_cast<size_t>(i)].Get();
        if (!root) return;
        for (const char* prefix : {CourtTemplates::kSmallPrefix, CourtTemplates::kBigPrefix}) {
            if (prefix == CourtTemplates::kSmallPrefix ? !small : !big) continue;
            // A court without extras of a kind has no template for them: nothing to add.
            const Prefab* extras = Resources::Load(prefix + std::to_string(i));
            if (!extras) continue;
            if (GameObject* go = Resources::Instantiate(extras, root->transform())) {
                go->transform()->SetLocalPositionAndRotation({}, Quat::Identity());
                go->transform()->SetLocalScale(Vec3::One());
            }
        }
        // No run-time combining of the static geometry: the court kit builds every piece of a
        // court (floor, lines, stands, crowds, buildings) as one mesh per material already, and
        // the pieces that stay apart do so on purpose (the tinted zones, the baskets that
        // move, the board that fades).
    }
}

bool BgManager::EnsureSlot(int slot) {
    if (!ValidSlot(slot)) return false;
    if (bg[static_cast<size_t>(slot)]) return true;
    if (!buildSlot || !buildSlot(slot)) return false;
    AddExtras(slot);
    // Colours asked for while the court was not built yet.
    const auto& pending = pendingColor_[static_cast<size_t>(slot)];
    if (pending.first != 0) ChangeColor(CourtOfSlot(slot), pending.first, pending.second);
    return static_cast<bool>(bg[static_cast<size_t>(slot)]);
}

int BgManager::CourtOfSlot(int slot) {
    for (int id = 1; id <= kSlots; ++id)
        if (Slot(id) == slot) return id;
    return 0;
}

void BgManager::TellMatch(int slot) {
    if (match.showPoints) match.showPoints(slot);
    if (match.chooseDirObj) match.chooseDirObj(UsesDirObj1(slot));
}

void BgManager::Show(int index) {
    const int slot = Slot(index);
    if (!EnsureSlot(slot)) {
        Log::Warn("courts: no court ", index, " to show");
        return;
    }
    HideRoadBg();
    for (int s = 0; s < kSlots; ++s) {
        const bool on = s == slot;
        if (GameObject* root = bg[static_cast<size_t>(s)].Get()) root->SetActive(on);
        for (int side = 0; side < 2; ++side)
            if (Animator* a = basket[static_cast<size_t>(2 * s + side)].Get()) a->gameObject()->SetActive(on);
    }
    // The court's own light and sky: the light is the world's, one court's at a time.
    if (auto* view = bg[static_cast<size_t>(slot)]->GetComponent<CourtView>()) {
        view->ApplyLight();
        if (Camera* cam = Camera::main()) cam->backgroundColor = view->mood.sky;
    }
    TellMatch(slot);
}

void BgManager::HideAll() {
    for (int s = 0; s < kSlots; ++s) {
        if (GameObject* root = bg[static_cast<size_t>(s)].Get()) root->SetActive(false);
        for (int side = 0; side < 2; ++side)
            if (Animator* a = basket[static_cast<size_t>(2 * s + side)].Get())
                a->gameObject()->SetActive(false);
    }
    ShowRoadBg();
}

void BgManager::ShowRoadBg() {
    if (GameObject* road = bgRoot.Get()) road->SetActive(true);
}

void BgManager::HideRoadBg() {
    if (GameObject* road = bgRoot.Get()) road->SetActive(false);
}

void BgManager::InitColor() {
    int court = LocalDataManager::GetInventoryId(E_InventoryType::Scene);
    if (!CsvUtils::GetScene(court)) {
        Log::Warn("courts: the saved court ", court,
                  " is not in the court table; colouring the first-launch court");
        court = GlobalCsv::Get().baseSceneID;
    }
    int role = LocalDataManager::GetInventoryId(E_InventoryType::Role);
    if (!CsvUtils::GetRole(role)) {
        Log::Warn("courts: the saved role ", role, " is not in the role table; using the first-launch role");
        role = GlobalCsv::Get().baseRoleID;
    }
    ChangeColor(court, role, CsvUtils::GetEnmeyNum(role, -10000));
}

void BgManager::ChangeColor(int index, int playerIndex, int aiIndex) {
    const int slot = Slot(index);
    if (!ValidSlot(slot)) return;
    // A court built on first show takes its colours then.
    pendingColor_[static_cast<size_t>(slot)] = {playerIndex, aiIndex};
    const int roles[2] = {playerIndex, aiIndex};
    for (int side = 0; side < 2; ++side) {
        const BasicRole* row = CsvUtils::GetRole(roles[side]);
        if (!row || row->colorValue.size() < 3) {
            Log::Warn("courts: no colour for role ", roles[side]);
            continue;
        }
        MeshRenderer* z = zone[static_cast<size_t>(2 * slot + side)].Get();
        if (!z || !z->sharedMaterial()) continue;
        z->sharedMaterial()->SetColor(
            Material::ColorId(),
            HelpUtil::GetColor(row->colorValue[0], row->colorValue[1], row->colorValue[2]));
    }
}

void BgManager::PlayAnim(int basketId, int index, bool isPlayer) {
    const int slot = Slot(index);
    if (!ValidSlot(slot)) return;
    Animator* a = basket[static_cast<size_t>(2 * slot + (isPlayer ? 0 : 1))].Get();
    if (!a) return;
    char state[16];
    std::snprintf(state, sizeof state, "Anim%02d", basketId);
    // From the start: the same reaction twice running must play twice (a finished state stays
    // current, and playing the current state only continues it).
    if (!a->PlayFromStart(state)) Log::Warn("courts: the basket has no reaction ", state);
}

void BgManager::SetBasketAlpha(int index, bool isAlpha) {
    const int slot = Slot(index);
    if (slot != 1 && slot != 2) return;
    MeshRenderer* board = playerBasket[static_cast<size_t>(slot)].Get();
    if (!board || !board->sharedMaterial()) return;
    board->sharedMaterial()->SetFloat(alphaId, isAlpha ? 0.5f : 1.f);
}

int BgManager::ShownSlot() const {
    for (int s = 0; s < kSlots; ++s)
        if (GameObject* root = bg[static_cast<size_t>(s)].Get(); root && root->activeSelf()) return s;
    return -1;
}

}  // namespace rr
