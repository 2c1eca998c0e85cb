#include "game/content/ui/ShopItemTemplate.h"

#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITweener.h"
#include "game/content/ui/ScreenCheck.h"
#include "game/content/ui/UiKit.h"
#include "game/data/GlobalCsv.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/base/ShellMenu.h"
#include "game/ui/menus/ShopItem.h"

namespace rr {
namespace {
using namespace uikit;

// Depths inside the menu's panel: the touch area and the court cards lie below these.
constexpr int kTexDepth = 3;
constexpr int kPanelDepth = 5;
constexpr int kButtonDepth = 10;
constexpr int kOverlayDepth = 30;

// The panel sits in whichever shop menu made it: its buttons act only while that menu is shown
// and not on its way out, and no curtain moves (the menu is looked up at the click).
std::function<void()> Act(GameObject* itemRoot, void (ShopItem::*action)()) {
    ObjectHandle root = itemRoot;
    return [root, action] {
        GameObject* r = root.Get();
        ShopItem* item = r ? r->GetComponent<ShopItem>() : nullptr;
        if (!item) return;
        if (const ShellMenu* m = r->GetComponentInParent<ShellMenu>(); m && !m->IsInteractive()) return;
        if (const ShellManager* shell = ShellManager::Instance; shell && shell->IsTransitioning()) return;
        (item->*action)();
    };
}

// A face without a touch: the disabled twin of a button.
GameObject* Plate(const std::string& name, Transform* parent, const std::string& face, float w, float h,
                  Vec3 pos) {
    return Sliced(name, parent, face, w, h, kButtonDepth, pos)->gameObject();
}

// An icon and a price with the diamond after it, centred on a button's face.
UILabel* PriceOn(GameObject* face, const std::string& icon, float iconSize) {
    Transform* t = face->transform();
    if (!icon.empty()) Sprite("Icon", t, icon, iconSize, iconSize, kButtonDepth + 1, {-62, 4, 0});
    UILabel* price = Label("Price", t, "0", kBody, kButtonDepth + 2, {8, 4, 0});
    Sprite("Diamond", t, "ui_diamond", 36, 36, kButtonDepth + 1, {70, 4, 0});
    return price;
}

GameObject* Build(Transform* parent) {
    const float h = LayoutHeight();
    GameObject* root = GameObject::Create("ShopItem", parent);
    auto* item = root->AddComponent<ShopItem>();
    Transform* t = root->transform();

    // Paging: the arrows beside the model, each with its mark.
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        ButtonParts b = IconButton(
            left ? "BtnLeft" : "BtnRight", t, left ? "ui_arrow_left" : "ui_arrow_right", 96, kButtonDepth,
            {left ? -292.f : 292.f, 40, 0}, Act(root, left ? &ShopItem::LeftAction : &ShopItem::RightAction));
        UISprite* mark = Sprite(left ? "RedPointL" : "RedPointR", b.obj->transform(), "ui_red_point", 30, 30,
                                kButtonDepth + 3, {34, 34, 0});
        mark->gameObject()->SetActive(false);
        (left ? item->redPointL : item->redPointR) = mark->gameObject();
    }

    // The court picture and the road's progress toward it (locked courts only).
    auto* tex = Node("SceneTex", t, {0, 100, 0})->AddComponent<UITexture>();
    tex->SetSize(540, 540);
    tex->depth = kTexDepth;
    Sprite("ProgressBack", tex->transform(), "ui_bar_back", 420, 40, kTexDepth + 1, {0, -235, 0},
           UISprite::Type::Sliced);
    UISprite* fill = Sprite("SceneProgress", tex->transform(), "ui_bar_fill_gold", 410, 30, kTexDepth + 2,
                            {0, -235, 0}, UISprite::Type::Filled);
    fill->fillAmount = 0;
    UILabel* percent =
        Label("SceneProgressLabel", tex->transform(), "0%", kSmall, kTexDepth + 3, {0, -233, 0});
    tex->gameObject()->SetActive(false);
    item->sceneTex = tex;
    item->sceneSpriteProgress = fill;
    item->sceneLabelProgress = percent;

    // The panel.
    const float y0 = -h / 2 + 215;
    GameObject* root1 = Node("Root1", t, {0, y0, 0});
    Transform* p = root1->transform();
    Sliced("Frame", p, "ui_panel", 680, 300, kPanelDepth);
    item->root1 = root1;

    UISprite* lock = Sprite("LockObj", p, "ui_lock", 84, 84, kButtonDepth + 4, {0, 150, 0});
    item->lockObj = lock->gameObject();
    UILabel* info = Label("LabelInfo", p, "UNLOCK AS YOU PLAY", kBody, kButtonDepth, {0, 52, 0}, kSoftWhite);
    item->newLabelInfo = info;
    // The "new" mark: a gold star that beats gently on the panel's corner.
    UISprite* star = Sprite("NewObj", p, "ui_star", 84, 84, kButtonDepth + 4, {292, 128, 0});
    auto* beat = star->gameObject()->AddComponent<TweenScale>();
    beat->from = {0.9f, 0.9f, 1}, beat->to = {1.1f, 1.1f, 1};
    beat->style = UITweener::Style::PingPong;
    beat->tweenGroup = 7;  // not a bring-in or dismiss of the menu
    beat->duration = 0.45f;
    beat->ease = Ease::QuadInOut;
    item->newObj = star->gameObject();

    // The middle slot: select (an empty ring), selected (a check), the locked ball's grey lock,
    // and the buy button with its price (gold; grey when the money does not reach).
    const Vec3 mid{0, -58, 0};
    ButtonParts select = Button("BtnSelect", p, "ui_btn_orange", "", 250, 104, kButtonDepth, mid,
                                Act(root, &ShopItem::SelectAction));
    Sprite("Icon", select.obj->transform(), "ui_white_circle", 54, 54, kButtonDepth + 1, {0, 4, 0});
    Sprite("Hole", select.obj->transform(), "ui_white_circle", 36, 36, kButtonDepth + 2, {0, 4, 0})->color =
        kOrange;
    item->newSelect = select.obj;
    GameObject* selected = Plate("Selected", p, "ui_btn_green", 250, 104, mid);
    Sprite("Icon", selected->transform(), "ui_check", 66, 66, kButtonDepth + 1, {0, 4, 0});
    item->newSleccted = selected;
    GameObject* selectGray = Plate("BtnSelectGray", p, "ui_btn_grey", 250, 104, mid);
    Sprite("Icon", selectGray->transform(), "ui_lock", 60, 60, kButtonDepth + 1, {0, 4, 0});
    item->newSelectGray = selectGray;
    ButtonParts buy =
        Button("BtnBuy", p, "ui_btn_gold", "", 250, 104, kButtonDepth, mid, Act(root, &ShopItem::BuyAction));
    item->labelBuyPriceArry[0] = PriceOn(buy.obj, "ui_lock_open", 52);
    item->buttonBuy = buy.obj;
    ButtonParts noBuy = Button("BtnNoBuy", p, "ui_btn_grey", "", 250, 104, kButtonDepth, mid,
                               Act(root, &ShopItem::NoBuyAction));
    item->labelBuyPriceArry[1] = PriceOn(noBuy.obj, "ui_lock", 52);
    item->buttonBuyGray = noBuy.obj;

    // The ball shop's sides: a random missing ball for its price, diamonds for a video.
    const Vec3 left{-222, -58, 0}, right{222, -58, 0};
    ButtonParts random = Button("BtnRandom", p, "ui_btn_teal", "", 200, 104, kButtonDepth, left,
                                Act(root, &ShopItem::UnlockAction));
    item->labelUnlockPriceArry[0] = PriceOn(random.obj, "ui_shop_ball", 58);
    Label("Mark", random.obj->transform(), "?", kBody, kButtonDepth + 3, {-62, 6, 0});  // a ball, but which?
    item->buttonRandom = random.obj;
    GameObject* randomGray = Plate("BtnRandomGray", p, "ui_btn_grey", 200, 104, left);
    item->labelUnlockPriceArry[1] = PriceOn(randomGray, "ui_shop_ball", 58);
    Label("Mark", randomGray->transform(), "?", kBody, kButtonDepth + 3, {-62, 6, 0});
    item->buttonRandomGray = randomGray;
    const std::string reward = "+" + std::to_string(GlobalCsv::Get().diaCountAD);
    ButtonParts video = Button("BtnAddMoney", p, "ui_btn_gold", "", 200, 104, kButtonDepth, right,
                               Act(root, &ShopItem::AddMoneyAction));
    PriceOn(video.obj, "ui_video", 52)->SetText(reward);
    item->addMoneyWhite = video.obj;
    GameObject* videoGray = Plate("BtnAddMoneyGray", p, "ui_btn_grey", 200, 104, right);
    PriceOn(videoGray, "ui_video", 52)->SetText(reward);
    item->addMoneyGray = videoGray;

    // While the carousel spins: the panel's buttons are held under a dim (the arrows stay live).
    // (The collider sits on the dim itself: a touch goes to the topmost widget, and a bare
    // collider would lie under the buttons.)
    GameObject* hold = Sprite("BoxInBall", p, "ui_dim", 680, 300, kOverlayDepth)->gameObject();
    hold->AddComponent<UICollider>();
    hold->SetActive(false);
    item->boxInBall = hold;

    for (GameObject* o : {select.obj, selected, selectGray, buy.obj, noBuy.obj, random.obj, randomGray,
                          video.obj, videoGray, lock->gameObject(), info->gameObject(), star->gameObject()})
        o->SetActive(false);
    return root;
}

}  // namespace

void ShopItemTemplate::Register() {
    Resources::Register(kPath, [](Transform* parent) { return Build(parent); });
    ScreenCheck::Register(kPath, [](GameObject* built, std::vector<std::string>& problems) {
        ScreenCheck::Require(
            built,
            {"BtnLeft",   "BtnRight",      "RedPointL",         "RedPointR",   "Root1",           "LockObj",
             "LabelInfo", "NewObj",        "BtnSelect",         "Selected",    "BtnSelectGray",   "BtnBuy",
             "BtnNoBuy",  "BtnRandom",     "BtnRandomGray",     "BtnAddMoney", "BtnAddMoneyGray", "BoxInBall",
             "SceneTex",  "SceneProgress", "SceneProgressLabel"},
            problems);
        if (!built->GetComponent<ShopItem>()) problems.push_back("no ShopItem component on the panel");
    });
}

}  // namespace rr
