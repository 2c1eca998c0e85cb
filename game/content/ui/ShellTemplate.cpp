#include "game/content/ui/ShellTemplate.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"
#include "game/content/scene/ShopStage.h"
#include "game/content/ui/UiKit.h"
#include "game/gameplay/GameManager.h"
#include "game/presentation/FitScaleBg.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/base/UIRootExtend.h"
#include "game/ui/menus/ChangeUI.h"
#include "game/ui/menus/UnlockItem.h"

namespace rr {
namespace {
using namespace uikit;

// The curtain and the versus screen. The halves wait off screen (the tweens' start points) and
// meet in the middle; the versus halves carry each side's colour, model, name and flag.
GameObject* BuildChangeUI(Transform* parent) {
    GameObject* root = GameObject::Create("ChangeUI", parent);
    root->AddComponent<UIPanel>()->depth = kCurtainDepth;
    // Takes every touch while it plays.
    root->AddComponent<UICollider>()->size = {4000, 4000};
    auto* change = root->AddComponent<ChangeUI>();
    const float half = 1100.f;  // taller than half of any layout height we letterbox to

    GameObject* curtain = Node("Curtain", root->transform());
    change->curtainRoot = curtain;
    for (int i = 0; i < 2; ++i) {
        const float dir = i == 0 ? 1.f : -1.f;
        GameObject* h = Node(i == 0 ? "Top" : "Bottom", curtain->transform());
        Sprite("Face", h->transform(), "ui_white", 900, half, 0, {0, dir * half / 2, 0})->color = kNavy;
        Sprite("Edge", h->transform(), "ui_white", 900, 10, 1, {0, 0, 0})->color = kOrange;
        auto* t = h->AddComponent<TweenPosition>();
        t->from = {0, dir * (half + 20), 0};
        t->to = {0, 0, 0};
        t->duration = 0.35f;
        t->ease = Ease::QuadOut;
        t->SetEnabled(false);
        (i == 0 ? change->bg01Tween : change->bg02Tween) = t;
    }
    curtain->SetActive(false);

    // The versus look is laid out for the 9:16 reference (each half 640 tall) and fitted to the
    // screen as a whole; the emblem, the models, the names and the flags take the fit's inverse
    // so that they keep their shape (ChangeUI).
    GameObject* versus = Node("Versus", root->transform());
    change->versusRoot = versus;
    change->fitScale = versus->AddComponent<FitScaleBg>();
    const float vsHalf = UIRoot::kReferenceHeight / 2.f;
    UISprite* backdrop = Sprite("Backdrop", versus->transform(), "ui_dim", 4000, 4000, 0);
    auto* fade = backdrop->gameObject()->AddComponent<TweenAlpha>();
    fade->from = 0, fade->to = 1, fade->duration = 0.35f, fade->ease = Ease::QuadOut;
    fade->SetEnabled(false);
    change->bg05Tween = fade;
    for (int i = 0; i < 2; ++i) {
        // 0 the opponent (top, entering from the right), 1 the player (bottom, from the left).
        const float side = i == 0 ? 1.f : -1.f;
        GameObject* h = Node(i == 0 ? "Enemy" : "Player", versus->transform());
        UISprite* bg = Sprite("Colour", h->transform(), "ui_white", 760, vsHalf, 1, {0, side * vsHalf / 2, 0});
        change->spriteBg[static_cast<size_t>(i)] = bg;
        Sprite("Shade", h->transform(), "ui_dim", 760, vsHalf, 2, {0, side * vsHalf / 2, 0});
        auto* model = Node("Model", h->transform(), {side * 150, side * 300, 0})->AddComponent<UITexture>();
        model->SetSize(420, 420);
        model->depth = 3;
        change->modeTex[static_cast<size_t>(i)] = model;
        UISprite* icon = Sprite("Icon", h->transform(), "touxiang9", 120, 120, 4, {side * 150, side * 300, 0});
        change->spriteIcon[static_cast<size_t>(i)] = icon;
        UISprite* flag = Sprite("Flag", h->transform(), "UI_main_country_0", 72, 72, 4, {-side * 150, side * 200, 0});
        change->leagueFlag[static_cast<size_t>(i)] = flag;
        UILabel* name = Label("Name", h->transform(), "", kTitle, 4, {-side * 150, side * 120, 0});
        change->leagueName[static_cast<size_t>(i)] = name;
        Sprite("Edge", h->transform(), "ui_white", 760, 12, 5, {0, 0, 0})->color = kGold;
        auto* t = h->AddComponent<TweenPosition>();
        t->from = {side * 800, 0, 0};
        t->to = {0, 0, 0};
        t->duration = 0.4f;
        t->ease = Ease::QuadOut;
        t->SetEnabled(false);
        (i == 0 ? change->bg03Tween : change->bg04Tween) = t;
    }
    GameObject* vs = Node("VS", versus->transform());
    Sprite("Ring", vs->transform(), "ui_white_circle", 170, 170, 6)->color = kOrange;
    Label("Text", vs->transform(), "VS", kHuge, 7, {0, 4, 0});
    change->vsObj = vs;
    versus->SetActive(false);
    root->SetActive(false);
    return root;
}

// The "new item" banner: below the top bar and the shop's tabs, above the menus and dialogs (an
// unlock can come during a match or under a reward dialog), with the kind's picture on the left
// and the lock on the right that opens after a second.
UnlockItem* BuildUnlockItem(Transform* parent) {
    GameObject* root = Node("UnlockItem", parent, {0, LayoutHeight() / 2 - 385, 0});
    root->AddComponent<UIPanel>()->depth = kCurtainDepth - 40;
    GameObject* window = Node("Window", root->transform());
    Transform* w = window->transform();
    Sliced("Frame", w, "ui_panel", 640, 168, 0);
    Sliced("Rim", w, "ui_panel_light", 600, 128, 1);
    UILabel* title = Label("Title", w, "", 48, 4, {0, 4, 0}, kGold);
    title->overflow = UILabel::Overflow::ShrinkContent;
    title->SetSize(380, 70);
    const char* pictures[3] = {"ui_shop_role", "ui_shop_court", "ui_shop_ball"};  // Role, Scene, Ball
    const char* names[3] = {"Role", "Scene", "Ball"};
    auto* item = root->AddComponent<UnlockItem>();
    for (int i = 0; i < 3; ++i)
        item->texObj[static_cast<size_t>(i)] =
            Sprite(names[i], w, pictures[i], 104, 104, 3, {-240, 4, 0})->gameObject();
    item->lockObj = Sprite("Lock", w, "ui_lock", 84, 84, 3, {244, 4, 0})->gameObject();
    item->unlockObj = Sprite("Unlock", w, "ui_lock_open", 84, 84, 3, {244, 4, 0})->gameObject();
    item->labelName = title;
    item->banner = root;
    // The pop-in: out-back and a quick fade, in real time like the banner's clock.
    auto* pop = window->AddComponent<TweenScale>();
    pop->from = {0.6f, 0.6f, 1}, pop->to = {1, 1, 1}, pop->duration = 0.3f, pop->ease = Ease::BackOut;
    auto* fade = root->AddComponent<TweenAlpha>();
    fade->from = 0, fade->to = 1, fade->duration = 0.2f, fade->ease = Ease::QuadOut;
    root->SetActive(false);
    return item;
}

}  // namespace

void ShellTemplate::Register() {
    Resources::Register(kChangeUIPath, [](Transform* parent) { return BuildChangeUI(parent); });
}

GameObject* ShellTemplate::Build(Transform* uiRoot) {
    // The layout keeps its full width and gains height on taller screens, resized windows included.
    if (uiRoot->gameObject()->GetComponent<UIRoot>() && !uiRoot->gameObject()->GetComponent<UIRootExtend>())
        uiRoot->gameObject()->AddComponent<UIRootExtend>();
    GameObject* shellObj = GameObject::Create("ShellManager", uiRoot);
    Node("popup", shellObj->transform());
    // The strip behind the banner ad along the bottom edge, shown while the host shows one.
    GameObject* banner = Node("BannerBg", shellObj->transform(), {0, -LayoutHeight() / 2 + 50, 0});
    banner->AddComponent<UIPanel>()->depth = kTopBarDepth - 1;
    Sprite("Strip", banner->transform(), "ui_white", 720, 100, 0)->color = Color4{0.06f, 0.09f, 0.17f, 1};
    banner->SetActive(false);
    // The notice shown for a moment before an interstitial.
    GameObject* ad = Node("AdNotice", shellObj->transform());
    ad->AddComponent<UIPanel>()->depth = kCurtainDepth - 1;
    ad->AddComponent<UICollider>()->size = {4000, 4000};
    Sprite("Dim", ad->transform(), "ui_dim", 4000, 4000, 0);
    Label("Text", ad->transform(), "Advertisement", kTitle, 1);
    ad->SetActive(false);
    // Over the menus while the progress road plays its level-up: nothing under it takes a touch
    // (dialogs still open above it).
    GameObject* box = Node("BoxObj", shellObj->transform());
    box->AddComponent<UIPanel>()->depth = kDialogDepth - 5;
    box->AddComponent<UICollider>()->size = {4000, 4000};
    box->SetActive(false);

    GameObject* tran = Resources::Instantiate(kChangeUIPath, shellObj->transform());

    auto* shell = shellObj->AddComponent<ShellManager>();
    shell->bannerBg = banner;
    shell->adObj = ad;
    shell->boxObj = box;
    if (tran) shell->tran = tran->GetComponent<ChangeUI>();
    // The shot meter is the in-match screen's: it hands it to the shell when the shell makes it.

    shell->unlock = BuildUnlockItem(shellObj->transform());
    // The ball shop's light stands on the shop stage of the main scene, built before the shell.
    if (GameManager* gm = GameManager::Instance; gm && gm->shopRoot)
        if (Transform* light = gm->shopRoot->FindDeep(ShopStage::kBallLight))
            shell->ballLight = light->gameObject();
    return shellObj;
}

}  // namespace rr
