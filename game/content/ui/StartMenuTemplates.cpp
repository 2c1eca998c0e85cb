/*
 * Builds the start menu, the bar along the top of the screen and the sound dialog, and registers
 * each with a check of the built result. Each builder lays out its widgets first and adds the menu
 * or dialog component last, then hands it the widgets it has to change. Buttons are made before
 * that component exists, so their actions are bound to the root object and a member function
 * instead of to the component. The checks find widgets by name, so a rename in a builder must be
 * repeated in its check.
 */
#include "game/content/ui/StartMenuTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UIButton.h"
#include "game/content/ui/RoadTemplates.h"
#include "game/content/ui/ScreenCheck.h"
#include "game/content/ui/UiKit.h"
#include "game/ui/base/ControlStateController.h"
#include "game/ui/dialogs/DialogSound.h"
#include "game/ui/menus/NewRoadBgItem.h"
#include "game/ui/menus/StartNewMenu.h"
#include "game/ui/menus/TopMenu.h"

namespace rr {
namespace {
using namespace uikit;

// A square button with an icon over a short caption.
ButtonParts IconCaptionButton(const std::string& name, Transform* parent, const std::string& face,
                              const std::string& icon, const std::string& text, Vec3 pos,
                              std::function<void()> onClick) {
    // The button gets an empty text because its own caption would share the middle with the icon.
    // The label made below replaces p.caption, so callers that change the caption reach the
    // visible one.
    ButtonParts p = Button(name, parent, face, "", 150, 140, 2, pos, std::move(onClick));
    Sprite("Icon", p.obj->transform(), icon, 72, 72, 3, {0, 18, 0});
    p.caption = Label("Caption", p.obj->transform(), text, kSmall, 4, {0, -42, 0});
    return p;
}

GameObject* BuildStartNewMenu(Transform* parent) {
    const float h = LayoutHeight();
    // Places are measured from the screen's centre, so top and bottom mirror each other and the
    // height cancels out of RoadArea's y: at 1280 it is (640 - 350 - 640 + 360) / 2 = 5, and 5 at
    // every other height.
    const float top = h / 2, bottom = -h / 2;
    MenuParts m = Menu("StartNewMenu", parent, kMenuDepth, /*fromBelow=*/true);
    Transform* c = m.content;

    // Clears the top bar: that ends 114 below the screen's top, and this button starts at 170 - 42
    // = 128.
    IconButton("BtnSound", c, "ui_icon_sound", 84, 2, {300, top - 170, 0},
               Call(m.root, &StartNewMenu::SoundAction));
    Label("Logo", c, "Rim Rumble", kHuge, 2, {0, top - 280, 0}, kGold);

    // The progress road is drawn over the court here, between the logo and the buttons; this
    // area is left empty for it (the road's item is placed under this anchor).
    Node("RoadArea", c, {0, (top - 350 + bottom + 360) / 2, 0});

    // Shared by the three buttons. Play reaches 165 to each side and its neighbours begin at 260 -
    // 75 = 185, which leaves gaps of 20.
    const float row = bottom + 250;
    Button("BtnPlay", c, "ui_btn_orange", "PLAY", 330, 140, 2, {0, row, 0},
           Call(m.root, &StartNewMenu::StartAction));
    ButtonParts shop = IconCaptionButton("BtnShop", c, "ui_btn_teal", "ui_icon_shop", "Shop", {-260, row, 0},
                                         Call(m.root, &StartNewMenu::ShopAction));
    // Hangs a little over the button's corner: its right edge is at 62 + 19 = 81, the face's at
    // 75. Depth 6 keeps it above the icon and the caption.
    UISprite* mark = Sprite("NewShopRedPoint", shop.obj->transform(), "ui_red_point", 38, 38, 6, {62, 56, 0});
    IconCaptionButton("BtnRank", c, "ui_btn_teal", "ui_icon_rank", "Ranking", {260, row, 0},
                      Call(m.root, &StartNewMenu::RankAction));

    // The road's nodes follow the 3D road: on the menu's root, not on its sliding content.
    NewRoadBgItem* road = RoadTemplates::BuildRoadLayer(m.root->transform(), kMenuDepth);
    // Playing from the road runs the same action as the PLAY button, so a change to StartAction
    // affects both.
    road->playAction = Call(m.root, &StartNewMenu::StartAction);

    auto* menu = m.root->AddComponent<StartNewMenu>();
    menu->mainController = m.controller;
    menu->newShopRedPoint = mark->gameObject();
    menu->roadBgItem = road;
    return m.root;
}

GameObject* BuildTopMenu(Transform* parent) {
    // The bar is 104 high, so its upper edge lies 62 - 52 = 10 units below the screen's top.
    const float y = LayoutHeight() / 2 - 62;
    MenuParts m = Menu("TopMenu", parent, kTopBarDepth, /*fromBelow=*/false, 140.f);
    Transform* c = m.content;
    Sliced("Bar", c, "ui_panel", 704, 104, 0, {0, y, 0});

    ButtonParts back =
        IconButton("BtnBack", c, "ui_arrow_left", 80, 2, {-300, y, 0}, Call(m.root, &TopMenu::BackAction));

    GameObject* stars = Node("StarGroup", c, {-100, y, 0});
    Sliced("Plate", stars->transform(), "ui_panel_inset", 190, 66, 1);
    Sprite("Star", stars->transform(), "ui_star", 54, 54, 2, {-66, 2, 0});
    UILabel* starNum = Label("LabelStarNum", stars->transform(), "0", kBody, 3, {22, 0, 0});

    // The plate spans 53 to 303 on a bar that ends at 352. The plus button sits on the plate's
    // right end, so a long figure has only the room between the icon and that button.
    GameObject* group = Node("MoneyGroup", c, {178, y, 0});
    Sliced("Plate", group->transform(), "ui_panel_inset", 250, 66, 1);
    UISprite* icon = Sprite("Money", group->transform(), "ui_diamond", 56, 56, 2, {-96, 2, 0});
    UILabel* money = Label("LabelMoney", group->transform(), "0", kBody, 3, {4, 0, 0});
    ButtonParts plus = Button("BtnPurchase", group->transform(), "ui_btn_green", "", 56, 56, 2, {98, 0, 0},
                              Call(m.root, &TopMenu::PurchaseAction));
    Sprite("Icon", plus.obj->transform(), "ui_plus", 40, 40, 3);

    auto* menu = m.root->AddComponent<TopMenu>();
    menu->mainController = m.controller;
    menu->label = money;
    menu->labelStarNum = starNum;
    menu->back = back.obj;
    // This is the diamond icon's object, not the group or the figure; the figure is in label.
    menu->money = icon->gameObject();
    return m.root;
}

// One volume row: name, down, the bar, up, the figure.
void VolumeRow(GameObject* root, Transform* w, const std::string& key, const std::string& title, float y,
               void (DialogSound::*down)(), void (DialogSound::*up)(), UILabel*& value, UISprite*& bar) {
    // The key goes into each widget's name: "Music" gives BtnMusicDown, BarMusic and LabelMusic,
    // which the dialog's check looks up in part. The title is only the text shown.
    Label("Label" + key + "Name", w, title, kBody, 3, {-205, y, 0});
    Button("Btn" + key + "Down", w, "ui_btn_teal", "\u2212", 76, 76, 3, {-95, y, 0}, Call(root, down));
    Sliced("Bar" + key + "Back", w, "ui_bar_back", 156, 32, 3, {32, y, 0});
    // Four units smaller than its back on each side, which leaves a rim. The value and bar
    // parameters are references to the caller's pointers, so the caller has both widgets once the
    // row is built.
    bar = Sprite("Bar" + key, w, "ui_white", 148, 24, 4, {32, y, 0}, UISprite::Type::Filled);
    bar->color = kOrange;
    Button("Btn" + key + "Up", w, "ui_btn_teal", "+", 76, 76, 3, {158, y, 0}, Call(root, up));
    value = Label("Label" + key, w, "100%", kSmall, 3, {252, y, 0});
}

GameObject* BuildDialogSound(Transform* parent) {
    DialogParts d = Dialog("DialogSound", parent, 620, 640, "Sound");
    Transform* w = d.window;
    ButtonParts onOff = Button("BtnSoundOnOff", w, "ui_btn_teal", "Sound: On", 420, 100, 3, {0, 140, 0},
                               Call(d.root, &DialogSound::SoundOnOffAction));
    // Moved right to make room for the icon, which takes up -180 to -120 on a face that starts at
    // -210.
    onOff.caption->transform()->SetLocalPosition({34, 4, 0});
    UISprite* onOffIcon =
        Sprite("IconOnOff", onOff.obj->transform(), "ui_icon_sound", 60, 60, 5, {-150, 3, 0});
    UILabel *music = nullptr, *effects = nullptr;
    UISprite *musicBar = nullptr, *effectsBar = nullptr;
    VolumeRow(d.root, w, "Music", "Music", 10, &DialogSound::MusicDownAction, &DialogSound::MusicUpAction,
              music, musicBar);
    VolumeRow(d.root, w, "Effects", "Effects", -100, &DialogSound::EffectsDownAction,
              &DialogSound::EffectsUpAction, effects, effectsBar);
    Button("BtnClose", w, "ui_btn_orange", "Done", 260, 96, 3, {0, -230, 0},
           Call(d.root, &DialogSound::CloseAction));

    auto* dialog = d.root->AddComponent<DialogSound>();
    dialog->labelOnOff = onOff.caption;
    dialog->iconOnOff = onOffIcon;
    dialog->labelMusic = music;
    dialog->labelEffects = effects;
    dialog->barMusic = musicBar;
    dialog->barEffects = effectsBar;
    return d.root;
}

}  // namespace

void StartMenuTemplates::Register() {
    Resources::Register("UI/Menu/StartNewMenu", BuildStartNewMenu);
    ScreenCheck::Register("UI/Menu/StartNewMenu", [](GameObject* built, auto& problems) {
        // Road and infoRoot are not named in BuildStartNewMenu itself; they have to come from what
        // it calls, so a rename there fails this check too.
        ScreenCheck::Require(
            built, {"BtnPlay", "BtnShop", "BtnRank", "BtnSound", "NewShopRedPoint", "RoadArea", "Road", "infoRoot"},
            problems);
        if (const auto* menu = built->GetComponent<StartNewMenu>(); !menu)
            problems.push_back("missing the StartNewMenu component");
        else if (!menu->roadBgItem)
            problems.push_back("missing the progress road (roadBgItem)");
    });
    Resources::Register("UI/Menu/TopMenu", BuildTopMenu);
    ScreenCheck::Register("UI/Menu/TopMenu", [](GameObject* built, auto& problems) {
        ScreenCheck::Require(built, {"BtnBack", "BtnPurchase", "LabelMoney", "LabelStarNum", "Money"},
                             problems);
        const auto* menu = built->GetComponent<TopMenu>();
        // The component is tested first because the next branch reads its fields. The back button
        // and the controller are not tested here; BtnBack is only looked up by name above.
        if (!menu)
            problems.push_back("missing the TopMenu component");
        else if (!menu->label.Get() || !menu->labelStarNum.Get() || !menu->money.Get())
            problems.push_back("the TopMenu component lacks its labels or money icon");
    });
    Resources::Register(DialogSound::kPath, BuildDialogSound);
    ScreenCheck::Register(DialogSound::kPath, [](GameObject* built, auto& problems) {
        ScreenCheck::Require(built,
                             {"BtnSoundOnOff", "BtnMusicDown", "BtnMusicUp", "BtnEffectsDown", "BtnEffectsUp",
                              "BtnClose", "LabelMusic", "LabelEffects"},
                             problems);
        if (!built->GetComponent<DialogSound>()) problems.push_back("missing the DialogSound component");
    });
}

}  // namespace rr
