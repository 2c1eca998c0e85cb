/*
 * Plays a full-screen transition in one of two looks, a curtain for index 0 and a versus screen
 * for index 1. InitAnima resets the tweens and starts playAnima, which brings the pieces in and
 * schedules Disappear. Disappear runs doneAction, then sends the pieces back out, and Update calls
 * Hide once they have had time to leave. A caller's doneAction must therefore be in place before
 * Disappear fires, and Hide discards it.
 */
#include "game/ui/menus/ChangeUI.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITweener.h"
#include "game/data/CsvUtils.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/modes/ModeStateManager.h"
#include "game/presentation/FakeManager.h"
#include "game/presentation/FitScaleBg.h"

namespace rr {
namespace {
void Reset(UITweener* t) {
    if (!t) return;
    t->SetEnabled(false);
    // Sets the direction that the reset below starts from; the tween is then disabled again so
    // that it waits at its start.
    t->Play(true);
    t->SetEnabled(false);
    t->ResetToBeginning();
    t->Sample(0.f, false);
}
void Forward(UITweener* t) {
    if (!t) return;
    t->Play(true);
    t->ResetToBeginning();
}
void Reverse(UITweener* t) {
    if (!t) return;
    // The direction is set before the reset, so the tween begins at its far end and runs back.
    t->Play(false);
    t->ResetToBeginning();
}
}  // namespace

void ChangeUI::InitAnima(bool isDelay, int idx) {
    index = idx;
    playing_ = true;
    // Drops a start or a Disappear still pending from an earlier run, which would otherwise cut
    // into this one.
    CancelInvoke();
    gameObject()->SetActive(true);
    // Nothing shows before the start: the halves wait off screen.
    for (UITweener* t : {static_cast<UITweener*>(bg01Tween.Get()), static_cast<UITweener*>(bg02Tween.Get()),
                         static_cast<UITweener*>(bg03Tween.Get()), static_cast<UITweener*>(bg04Tween.Get()),
                         static_cast<UITweener*>(bg05Tween.Get())})
        Reset(t);
    if (isDelay) Invoke("playAnima", 0.2f, [this] { playAnima(); });
    else playAnima();
}

void ChangeUI::playAnima() {
    gameObject()->SetActive(true);
    isHide = false;
    Reset(bg01Tween.Get());
    Reset(bg02Tween.Get());
    Reset(bg03Tween.Get());
    Reset(bg04Tween.Get());
    Reset(bg05Tween.Get());
    if (GameObject* c = curtainRoot.Get()) c->SetActive(index == 0);
    if (GameObject* v = versusRoot.Get()) v->SetActive(index == 1);
    if (index == 1) {
        LeagueSet();
        Forward(bg03Tween.Get());
        Forward(bg04Tween.Get());
        Forward(bg05Tween.Get());
    } else {
        Forward(bg01Tween.Get());
        Forward(bg02Tween.Get());
    }
    Invoke("Disappear", HoldSeconds(), [this] { Disappear(); });
}

// The time from the start of the entry to Disappear. The versus look stays one second beyond its
// entry, so a bg03Tween of 0.5 gives 1.5 seconds, while a curtain of 0.5 turns back at once after
// 0.5.
float ChangeUI::HoldSeconds() const {
    if (index == 1) return (bg03Tween.Get() ? bg03Tween.Get()->duration : 0.f) + 1.f;
    return bg01Tween.Get() ? bg01Tween.Get()->duration : 0.f;
}

float ChangeUI::OutSeconds() const {
    const UITweener* t = index == 1 ? static_cast<const UITweener*>(bg03Tween.Get())
                                    : static_cast<const UITweener*>(bg01Tween.Get());
    return t ? t->duration : 0.f;
}

void ChangeUI::Disappear() {
    if (doneAction) {
        // Moved out and cleared before the call, so the callback runs once even if it leads back
        // here, and it stays alive if doneAction is reassigned meanwhile.
        auto fn = std::move(doneAction);
        doneAction = nullptr;
        fn();
    }
    if (index == 1) {
        Reverse(bg03Tween.Get());
        Reverse(bg04Tween.Get());
        Reverse(bg05Tween.Get());
    } else {
        Reverse(bg01Tween.Get());
        Reverse(bg02Tween.Get());
    }
    isHide = true;
    // Measured in real time, so a changed timeScale does not shift the moment of hiding. At 12.0
    // with a tween of 0.5, the first Update after 12.5 hides the screen.
    fTime = static_cast<float>(Time::realtimeSinceStartup) + OutSeconds();
}

void ChangeUI::Update() {
    if (isHide && static_cast<float>(Time::realtimeSinceStartup) > fTime) {
        isHide = false;
        Hide();
    }
}

// Can also end a run early: the pending calls are cancelled and a doneAction not yet run is
// dropped without being called. The time scale returns to 1 whatever it was before.
void ChangeUI::Hide() {
    CancelInvoke();
    isHide = false;
    playing_ = false;
    gameObject()->SetActive(false);
    if (FakeManager* f = FakeManager::Instance) {
        if (GameObject* o = f->roleObj0.Get()) o->SetActive(false);
        if (GameObject* o = f->roleObj1.Get()) o->SetActive(false);
    }
    doneAction = nullptr;
    Time::timeScale = 1.f;
}

void ChangeUI::LeagueSet() {
    // What must keep its shape inside the fitted look: the emblem and the models, and (the names
    // are text, the flags round) the names and the flags.
    const Vec3 s = fitScale ? fitScale->GetScale() : Vec3::One();
    if (GameObject* vs = vsObj.Get()) vs->transform()->SetLocalScale(s);
    for (auto& t : modeTex)
        if (UITexture* tex = t.Get()) tex->transform()->SetLocalScale(s);
    for (auto& n : leagueName)
        if (UILabel* l = n.Get()) l->transform()->SetLocalScale(s);
    for (auto& f : leagueFlag)
        if (UISprite* sp = f.Get()) sp->transform()->SetLocalScale(s);
    for (auto& icon : spriteIcon)
        if (UISprite* s = icon.Get()) s->gameObject()->SetActive(false);
    GameManager* gm = GameManager::Instance;
    ModeStateManager* modes = ModeStateManager::Instance;
    const int player = gm ? gm->skinIdPlayer : 1;
    const int enemy = modes ? modes->GetTimeModeRole() : 1;
    auto colourOf = [](int roleId) {
        const auto* role = CsvUtils::GetRole(roleId);
        // A role that is missing, or has fewer than three colour values, gets white.
        if (!role || role->colorValue.size() < 3) return Color4::White();
        return HelpUtil::GetColor(role->colorValue[0], role->colorValue[1], role->colorValue[2]);
    };
    // In the backgrounds, names and flags, slot 1 is the player and slot 0 the opponent.
    if (UISprite* s = spriteBg[1].Get()) s->color = colourOf(player);
    if (UISprite* s = spriteBg[0].Get()) s->color = colourOf(enemy);
    if (FakeManager* f = FakeManager::Instance) {
        // The models are created before the loop reads ModelArry, in the same order as the slots:
        // opponent first.
        f->Create(enemy, player);
        for (size_t i = 0; i < 2; ++i)
            if (UITexture* tex = modeTex[i].Get()) {
                // Clears the whole texture reference first, so nothing from an earlier picture
                // remains beside the render target.
                tex->mainTexture = {};
                tex->mainTexture.renderTarget = static_cast<const Texture*>(f->ModelArry[i].get());
            }
    }
    if (UILabel* l = leagueName[0].Get()) l->SetText(modes ? modes->GetTimeModeName() : std::string("Guest"));
    if (UILabel* l = leagueName[1].Get()) l->SetText(LocalDataManager::GetLocalData(LocalDataType::PlayerName, "Player"));
    const int enemyFlag = modes ? modes->enemyflagNum : 0;
    const int playerFlag = LocalDataManager::GetLocalData(LocalDataType::PlayerFlag, 0);
    if (UISprite* s = leagueFlag[0].Get()) s->SetSpriteName("UI_main_country_" + std::to_string(enemyFlag));
    if (UISprite* s = leagueFlag[1].Get()) s->SetSpriteName("UI_main_country_" + std::to_string(playerFlag));
}

}  // namespace rr
