#include "game/content/ui/ShopTemplates.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UIEvents.h"
#include "game/content/ui/ScreenCheck.h"
#include "game/content/ui/UiKit.h"
#include "game/data/CsvUtils.h"
#include "game/ui/base/ControlStateController.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/menus/ShopBallMenu.h"
#include "game/ui/menus/ShopHeader.h"
#include "game/ui/menus/ShopRoleMenu.h"
#include "game/ui/menus/ShopSceneMenu.h"

namespace rr {
namespace {
using namespace uikit;

constexpr const char* kHeaderPath = "UI/Header/ShopHeader";
constexpr const char* kRolePath = "UI/Menu/ShopRoleMenu";
constexpr const char* kBallPath = "UI/Menu/ShopBallMenu";
constexpr const char* kScenePath = "UI/Menu/ShopSceneMenu";

// The tabs sit under the top bar; the preview fills the middle of the screen.
constexpr float kTabsBelowTop = 205.f;
constexpr Vec3 kBoxCentre{0, 40, 0};
constexpr float kBoxWidth = 720.f, kBoxHeight = 620.f;

template <typename M>
M* BuildMenu(const char* name, Transform* parent, int tab, MenuParts& m) {
    m = Menu(name, parent, kMenuDepth);
    // The touch area: a bare collider below every widget of the menu, so the arrows and the
    // panel's buttons over it take their own touches.
    GameObject* box = Node("Box", m.content, kBoxCentre);
    box->AddComponent<UICollider>()->size = {kBoxWidth, kBoxHeight};
    auto* menu = m.root->AddComponent<M>();
    menu->headerType = E_HeaderType::ShopHeader;
    menu->headerIndex = tab;
    menu->mainController = m.controller;
    menu->box = box;
    return menu;
}

GameObject* BuildRoleMenu(Transform* parent) {
    MenuParts m;
    BuildMenu<ShopRoleMenu>("ShopRoleMenu", parent, 0, m);
    return m.root;
}

GameObject* BuildBallMenu(Transform* parent) {
    MenuParts m;
    BuildMenu<ShopBallMenu>("ShopBallMenu", parent, 1, m);
    return m.root;
}

GameObject* BuildSceneMenu(Transform* parent) {
    MenuParts m;
    auto* menu = BuildMenu<ShopSceneMenu>("ShopSceneMenu", parent, 2, m);
    // One card per court, in table order: the court's picture in a frame, where the model
    // stage's picture of a locked court is laid over it (and what shows where none is drawn).
    for (int id : CsvUtils::SceneList()) {
        GameObject* card = Node("SceneCard" + std::to_string(id), m.content, {0, 100, 0});
        Sliced("Frame", card->transform(), "ui_panel_light", 568, 568, 1);
        Sprite("Picture", card->transform(), "UI_main_level_award_changjing" + std::to_string(id), 540, 378,
               2);
        card->SetActive(false);
        menu->sceneList.emplace_back(card);
    }
    return m.root;
}

// A tab's action: only while the header is shown and not on its way out, and no curtain moves.
std::function<void()> Tab(GameObject* headerRoot, void (ShopHeader::*action)()) {
    ObjectHandle root = headerRoot;
    return [root, action] {
        GameObject* r = root.Get();
        ShopHeader* h = r ? r->GetComponent<ShopHeader>() : nullptr;
        if (!h) return;
        if (const ControlStateController* c = h->Controller(); c && !c->IsInteractive()) return;
        if (const ShellManager* shell = ShellManager::Instance; shell && shell->IsTransitioning()) return;
        (h->*action)();
    };
}

GameObject* BuildHeader(Transform* parent) {
    MenuParts m = Menu("ShopHeader", parent, kTopBarDepth - 20, false, 60.f);
    auto* header = m.root->AddComponent<ShopHeader>();
    header->mainController = m.controller;
    struct TabLook {
        const char* name;
        const char* icon;
        void (ShopHeader::*action)();
    };
    const TabLook tabs[3] = {{"BtnTabRole", "ui_shop_role", &ShopHeader::RoleAction},
                             {"BtnTabBall", "ui_shop_ball", &ShopHeader::BallAction},
                             {"BtnTabScene", "ui_shop_court", &ShopHeader::SceneAction}};
    const float y = LayoutHeight() / 2 - kTabsBelowTop;
    for (int i = 0; i < 3; ++i) {
        const Vec3 at{(static_cast<float>(i) - 1.f) * 226.f, y, 0};
        // The face is the teal of a tab at rest; the lit tab lays the orange over it, a little
        // bigger, so the shown menu's tab reads by its size and its colour.
        ButtonParts b =
            Button(tabs[i].name, m.content, "ui_btn_teal", "", 206, 110, 1, at, Tab(m.root, tabs[i].action));
        GameObject* plain =
            Sliced("Plain", b.obj->transform(), "ui_panel_inset", 180, 84, 2, {0, 4, 0})->gameObject();
        GameObject* lit = Sliced("Lit", b.obj->transform(), "ui_btn_orange", 220, 120, 3)->gameObject();
        Sprite("Icon", b.obj->transform(), tabs[i].icon, 78, 78, 4, {0, 5, 0});
        UISprite* mark = Sprite("RedPoint", b.obj->transform(), "ui_red_point", 32, 32, 5, {88, 44, 0});
        mark->gameObject()->SetActive(false);
        lit->SetActive(false);
        header->TabForegrounds.emplace_back(lit);
        header->TabInactiveStates.emplace_back(plain);
        header->redPoint[static_cast<size_t>(i)] = mark->gameObject();
    }
    return m.root;
}

void CheckMenu(const char* path, std::vector<std::string> names) {
    ScreenCheck::Register(path,
                          [names = std::move(names)](GameObject* built, std::vector<std::string>& problems) {
                              for (const std::string& n : names)
                                  if (!ScreenCheck::FindDeep(built, n)) problems.push_back("missing " + n);
                              const auto* menu = built->GetComponent<ShopMenu>();
                              if (!menu)
                                  problems.push_back("no shop menu component");
                              else if (!menu->box.Get() || !menu->mainController.Get())
                                  problems.push_back("the menu's touch area or controller is not set");
                          });
}

}  // namespace

void ShopTemplates::Register() {
    Resources::Register(kRolePath, [](Transform* p) { return BuildRoleMenu(p); });
    Resources::Register(kBallPath, [](Transform* p) { return BuildBallMenu(p); });
    Resources::Register(kScenePath, [](Transform* p) { return BuildSceneMenu(p); });
    Resources::Register(kHeaderPath, [](Transform* p) { return BuildHeader(p); });
    CheckMenu(kRolePath, {"Box"});
    CheckMenu(kBallPath, {"Box"});
    std::vector<std::string> cards{"Box"};
    for (int id : CsvUtils::SceneList()) cards.push_back("SceneCard" + std::to_string(id));
    CheckMenu(kScenePath, std::move(cards));
    ScreenCheck::Register(kHeaderPath, [](GameObject* built, std::vector<std::string>& problems) {
        ScreenCheck::Require(built, {"BtnTabRole", "BtnTabBall", "BtnTabScene", "RedPoint", "Lit", "Plain"},
                             problems);
        if (!built->GetComponent<ShopHeader>()) problems.push_back("no ShopHeader component");
    });
}

}  // namespace rr
