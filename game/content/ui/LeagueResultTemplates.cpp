// The cards after a league match: the loss card with its video retry.
#include "engine/scene/Resources.h"
#include "game/content/ui/LeagueTemplates.h"
#include "game/content/ui/ScreenCheck.h"
#include "game/ui/base/ControlStateController.h"
#include "game/ui/dialogs/DialogResultEasy.h"

namespace rr {
namespace {
using namespace uikit;
using leaguekit::On;

// A result ribbon: colour, an icon and a word, so a win and a loss differ by more than colour.
GameObject* Ribbon(const char* name, Transform* parent, const char* face, const char* icon, const char* word,
                   Vec3 pos) {
    GameObject* o = Node(name, parent, pos);
    Sliced("Face", o->transform(), face, 440, 100, 4);
    Sprite("Icon", o->transform(), icon, 60, 60, 5, {-160, 4, 0});
    Label("Word", o->transform(), word, kTitle, 6, {24, 4, 0});
    return o;
}

// Both teams' score plates with the scores on them.
void ScorePlates(Transform* parent, Vec3 at, UISprite*& bg0, UISprite*& bg1, UILabel*& s0, UILabel*& s1) {
    bg0 = Sliced("SpriteBg0", parent, "ui_panel_light", 250, 130, 3, at + Vec3{-150, 0, 0});
    s0 = Label("LabelScore0", bg0->transform(), "0", kHuge, 4, {0, 4, 0});
    Label("Dash", parent, "-", kHuge, 3, at + Vec3{0, 4, 0});
    bg1 = Sliced("SpriteBg1", parent, "ui_panel_light", 250, 130, 3, at + Vec3{150, 0, 0});
    s1 = Label("LabelScore1", bg1->transform(), "0", kHuge, 4, {0, 4, 0});
}

GameObject* BuildResultEasy(Transform* parent) {
    DialogParts d = Dialog("DialogResultEasy", parent, 640, 760, "");
    Transform* w = d.window;
    GameObject* lose = Ribbon("LoseObj", w, "ui_btn_red", "ui_cross", "YOU LOST", {0, 280, 0});
    GameObject* win = Ribbon("WinObj", w, "ui_btn_green", "ui_check", "YOU WON", {0, 280, 0});
    win->SetActive(false);
    UISprite *bg0, *bg1;
    UILabel *s0, *s1;
    ScorePlates(w, {0, 110, 0}, bg0, bg1, s0, s1);
    ButtonParts ad = Button("BtnAd", w, "ui_btn_green", "PLAY ON", 400, 112, 5, {0, -170, 0},
                            On<DialogResultEasy>(d.root, [](DialogResultEasy& x) { x.AdAction(); }));
    ad.caption->transform()->SetLocalPosition({30, 4, 0});
    Sprite("Video", ad.obj->transform(), "ui_video", 64, 64, 6, {-130, 4, 0});
    // Above the button and shown with it: without a video there is nothing to explain.
    Label("LabelHint", ad.obj->transform(), "Watch a video for 20 more seconds", kSmall, 3, {0, 110, 0},
          kSoftWhite);
    ButtonParts cont = Button("BtnContinue", w, "ui_btn_orange", "CONTINUE", 400, 112, 5, {0, -170, 0},
                              On<DialogResultEasy>(d.root, [](DialogResultEasy& x) { x.CloseAction(); }));
    ButtonParts no = Button("BtnNo", w, "ui_btn_grey", "NO, THANKS", 300, 80, 5, {0, -300, 0},
                            On<DialogResultEasy>(d.root, [](DialogResultEasy& x) { x.CloseAction(); }));
    no.obj->SetActive(false);

    auto* dlg = d.root->AddComponent<DialogResultEasy>();
    dlg->spriteBg0 = bg0, dlg->spriteBg1 = bg1;
    dlg->labelScore0 = s0, dlg->labelScore1 = s1;
    dlg->winObj = win, dlg->loseObj = lose;
    dlg->buttonAd = ad.obj, dlg->buttonContinue = cont.obj, dlg->buttonNo = no.obj;
    return d.root;
}

}  // namespace

void RegisterLeagueResultScreens() {
    Resources::Register(DialogResultEasy::kPath, [](Transform* p) { return BuildResultEasy(p); });
    ScreenCheck::Register(DialogResultEasy::kPath, [](GameObject* built, auto& problems) {
        ScreenCheck::Require(built,
                             {"SpriteBg0", "SpriteBg1", "WinObj", "LoseObj", "LabelScore0", "LabelScore1",
                              "BtnAd", "BtnContinue", "BtnNo"},
                             problems);
    });
}

}  // namespace rr
