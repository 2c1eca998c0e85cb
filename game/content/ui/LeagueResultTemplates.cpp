// The cards after a league match: the loss card with its video retry, and the league summary of a
// won match with its table rows.
#include "engine/scene/Resources.h"
#include "engine/ui/UIPanel.h"
#include "game/content/ui/LeagueTemplates.h"
#include "game/content/ui/ScreenCheck.h"
#include "game/content/ui/UiKit.h"
#include "game/ui/base/ControlStateController.h"
#include "game/ui/dialogs/DialogResultEasy.h"
#include "game/ui/dialogs/DialogResultProgress.h"
#include "game/ui/dialogs/RankLeagueResult.h"

namespace rr {
namespace {
using namespace uikit;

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
    // The four widgets go back through the reference parameters, since the dialogs keep pointers
    // to them; the dash is fixed and isn't returned. At 250 wide and 150 either side of `at`, the
    // plates cover -275 to -25 and 25 to 275, which leaves 50 units for the dash. Each score is a
    // child of its plate, so its offset counts from the plate and moves with it.
    bg0 = Sliced("SpriteBg0", parent, "ui_panel_light", 250, 130, 3, at + Vec3{-150, 0, 0});
    s0 = Label("LabelScore0", bg0->transform(), "0", kHuge, 4, {0, 4, 0});
    Label("Dash", parent, "-", kHuge, 3, at + Vec3{0, 4, 0});
    bg1 = Sliced("SpriteBg1", parent, "ui_panel_light", 250, 130, 3, at + Vec3{150, 0, 0});
    s1 = Label("LabelScore1", bg1->transform(), "0", kHuge, 4, {0, 4, 0});
}

// Builds the whole card, then adds the DialogResultEasy component and hands it the widgets. The
// button actions are made before that component exists, so they are given the root and a method
// pointer rather than the component itself.
GameObject* BuildResultEasy(Transform* parent) {
    DialogParts d = Dialog("DialogResultEasy", parent, 640, 760, "");
    Transform* w = d.window;
    GameObject* lose = Ribbon("LoseObj", w, "ui_btn_red", "ui_cross", "YOU LOST", {0, 280, 0});
    GameObject* win = Ribbon("WinObj", w, "ui_btn_green", "ui_check", "YOU WON", {0, 280, 0});
    // Both ribbons stand at the same place, so one must be hidden. The card starts as a loss; the
    // dialog holds both objects through winObj and loseObj.
    win->SetActive(false);
    UISprite *bg0, *bg1;
    UILabel *s0, *s1;
    ScorePlates(w, {0, 110, 0}, bg0, bg1, s0, s1);
    ButtonParts ad = Button("BtnAd", w, "ui_btn_green", "PLAY ON", 400, 112, 5, {0, -170, 0},
                            Call<DialogResultEasy>(d.root, &DialogResultEasy::AdAction));
    ad.caption->transform()->SetLocalPosition({30, 4, 0});
    Sprite("Video", ad.obj->transform(), "ui_video", 64, 64, 6, {-130, 4, 0});
    // Above the button and shown with it: without a video there is nothing to explain.
    Label("LabelHint", ad.obj->transform(), "Watch a video for 20 more seconds", kSmall, 3, {0, 110, 0},
          kSoftWhite);
    // BtnAd and BtnContinue take the same spot and the same size, and both are left active here.
    // Which of them is on show is up to the dialog, which gets both objects.
    ButtonParts cont = Button("BtnContinue", w, "ui_btn_orange", "CONTINUE", 400, 112, 5, {0, -170, 0},
                              Call<DialogResultEasy>(d.root, &DialogResultEasy::CloseAction));
    ButtonParts no = Button("BtnNo", w, "ui_btn_grey", "NO, THANKS", 300, 80, 5, {0, -300, 0},
                            Call<DialogResultEasy>(d.root, &DialogResultEasy::CloseAction));
    no.obj->SetActive(false);

    auto* dlg = d.root->AddComponent<DialogResultEasy>();
    dlg->spriteBg0 = bg0, dlg->spriteBg1 = bg1;
    dlg->labelScore0 = s0, dlg->labelScore1 = s1;
    dlg->winObj = win, dlg->loseObj = lose;
    dlg->buttonAd = ad.obj, dlg->buttonContinue = cont.obj, dlg->buttonNo = no.obj;
    return d.root;
}

// Makes `pos` the left edge of the text rather than its centre, so a number that gains digits
// grows away from the icon before it. For example, LabelMoney starts at -218, 7 units after its
// 50-wide diamond centred on -250.
UILabel* LeftLabel(const char* name, Transform* parent, const char* text, int size, int depth, Vec3 pos,
                   Color4 c = Color4::White()) {
    UILabel* l = Label(name, parent, text, size, depth, pos, c);
    l->pivot = UIPivot::Left;
    l->alignment = UILabel::Alignment::Left;
    return l;
}

// --- the league summary ------------------------------------------------------------------------

GameObject* BuildResultRow(Transform* parent) {
    GameObject* o = Node("RankLeagueResult", parent);
    auto* row = o->AddComponent<RankLeagueResult>();
    UISprite* bg = Sliced("Bg", o->transform(), "ui_row", 620, 68, 1);
    Transform* b = bg->transform();
    row->bg = bg;
    row->labelNum = Label("LabelNum", b, "", kBody, 3, {-272, 2, 0});
    row->spriteIcon = Sprite("SpriteIcon", b, "touxiang1", 54, 54, 2, {-210, 0, 0});
    row->spriteFlag = Sprite("SpriteFlag", b, "UI_flag_0", 42, 28, 2, {-158, 0, 0});
    row->labelName = LeftLabel("LabelName", b, "", kSmall, 3, {-126, 2, 0});
    row->labelName->overflow = UILabel::Overflow::ShrinkContent;  // a long name shrinks to its room
    // ShrinkContent needs a fixed box to shrink into. The name runs from -126 for 224 units, to
    // 98, and the 34-wide star starts at 103. The height is 1.4 times the font size, room for one
    // line.
    row->labelName->SetSize(224, kSmall * 1.4f);
    Sprite("Star", b, "ui_star", 34, 34, 2, {120, 0, 0});
    row->labelStar = LeftLabel("LabelStar", b, "", kSmall, 3, {142, 2, 0}, kGold);
    // The place's movement: an arrow up with the places gained, or down with the places lost.
    GameObject* up = Node("MoveUp", b, {244, 0, 0});
    Sprite("Arrow", up->transform(), "ui_arrow_up", 30, 30, 3, {-14, 0, 0})->color = kGreen;
    row->labelUp = LeftLabel("LabelUp", up->transform(), "", kSmall, 3, {4, 2, 0}, kGreen);
    // MoveUp and MoveDown share one spot, so at most one should be active. Both start hidden,
    // which leaves a row that kept its place without an arrow.
    up->SetActive(false);
    GameObject* down = Node("MoveDown", b, {244, 0, 0});
    Sprite("Arrow", down->transform(), "ui_arrow_down", 30, 30, 3, {-14, 0, 0})->color = kRed;
    row->labelDown = LeftLabel("LabelDown", down->transform(), "", kSmall, 3, {4, 2, 0}, kRed);
    down->SetActive(false);
    row->moveUp = up;
    row->moveDown = down;
    return o;
}

GameObject* BuildResultProgress(Transform* parent) {
    // Leaves 40 units of the layout free until the window reaches its full 1240. A layout 1200
    // high gives 1160, and one of 1280 or more gives 1240.
    const float h = std::min(1240.f, LayoutHeight() - 40);
    // Half the height, as the window's origin is its centre. NewRoot hangs from the top edge and
    // DownRoot stands on the bottom edge, while MidRoot stays at 0, so a shorter window closes the
    // gaps between them. With h = 1240, top is 620, NewRoot is at 420 and DownRoot at -490; with h
    // = 1160 they move to 380 and -450.
    const float top = h / 2;
    DialogParts d = Dialog("DialogResultProgressNew", parent, 680, h, "");
    Transform* w = d.window;
    using D = DialogResultProgress;
    // What the player holds: diamonds and league stars.
    // What the player holds: diamonds, the keys toward the card chests, league stars.
    UISprite* money = Sprite("SpriteMoney", w, "ui_diamond", 50, 50, 3, {-250, top - 50, 0});
    UILabel* moneyLabel = LeftLabel("LabelMoney", w, "0", kBody, 3, {-218, top - 48, 0});
    std::array<GameObject*, 3> keys{};
    for (int i = 0; i < 3; ++i)
        keys[static_cast<size_t>(i)] =
            Sprite("Card" + std::to_string(i), w, "ui_key", 40, 40, 4, {-44.f + 44.f * i, top - 50, 0})
                ->gameObject();
    UISprite* star = Sprite("SpriteStar", w, "ui_star", 50, 50, 3, {130, top - 50, 0});
    UILabel* starLabel = LeftLabel("LabelStar", w, "0", kBody, 3, {162, top - 48, 0}, kGold);

    // The final score and the progress toward the next court.
    GameObject* newRoot = Node("NewRoot", w, {0, top - 200, 0});
    Transform* n = newRoot->transform();
    Ribbon("WinObj", n, "ui_btn_green", "ui_check", "YOU WON", {0, 70, 0});
    UISprite *bg0, *bg1;
    UILabel *s0, *s1;
    ScorePlates(n, {0, -50, 0}, bg0, bg1, s0, s1);
    GameObject* road = Node("Road", n, {0, -158, 0});
    Transform* r = road->transform();
    GameObject* light = Sprite("BgLight", r, "ui_soft_circle", 150, 150, 2, {-245, 0, 0})->gameObject();
    light->GetComponent<UISprite>()->color = kGold;
    std::array<GameObject*, 4> pictures{};
    // Picture i uses the sprite numbered i + 2, so 0, 1 and 2 show 2, 3 and 4; the diamond pile
    // follows as the fourth. They lie on top of each other and none is hidden here: choosing the
    // visible one is left to the dialog, which gets them in bgTex.
    for (int i = 0; i < 3; ++i)
        pictures[static_cast<size_t>(i)] =
            Sprite("BgTex" + std::to_string(i), r, "UI_main_level_award_changjing" + std::to_string(i + 2),
                   104, 74, 3, {-245, 0, 0})
                ->gameObject();
    pictures[3] = Sprite("BgTex3", r, "ui_diamond_pile", 100, 76, 3, {-245, 0, 0})->gameObject();
    Sliced("BarBack", r, "ui_bar_back", 360, 36, 3, {10, 0, 0});
    UISprite* bar = Sprite("Progress", r, "ui_bar_fill", 352, 28, 4, {10, 0, 0}, UISprite::Type::Filled);
    UILabel* percent = Label("LabelProgress", r, "0%", kSmall, 5, {240, 2, 0});
    UILabel* info = Label("LabelInfo", r, "", kSmall, 4, {10, -40, 0}, kGold);

    // The league: its badge, name and the reward for first place; the six places around the player.
    GameObject* mid = Node("MidRoot", w, {0, 0, 0});
    Transform* m = mid->transform();
    UISprite* logo = Sprite("SpriteLevel", m, "qingtongduanwei", 80, 80, 3, {-255, 165, 0});
    UILabel* levelName = LeftLabel("LabelLevelName", m, "", kBody, 3, {-205, 167, 0}, kGold);
    Label("FirstCaption", m, "1st", kSmall, 3, {130, 167, 0}, kSoftWhite);
    Sprite("Diamond", m, "ui_diamond", 36, 36, 3, {180, 165, 0});
    UILabel* levelReward = LeftLabel("LabelLevelReward", m, "0", kBody, 3, {202, 167, 0}, kTeal);
    GameObject* table = Node("Table", m, {0, -105, 0});
    // The table needs a panel of its own to clip the rows. Its depth is one below the banner's, so
    // the banner is drawn over the rows whatever the widget depths inside either panel.
    auto* tablePanel = table->AddComponent<UIPanel>();
    tablePanel->depth = kDialogDepth + 2;
    tablePanel->clipping = UIPanel::Clipping::Clip;
    // Room for six rows plus 5 units above and below.
    tablePanel->clipSize = {640, 6 * D::kRowStep + 10};
    std::vector<ObjectHandle> stripes;
    // The stripes are 150 high and centred on 300, -30 and -360, so 180 units of plain table lie
    // between them. They start hidden with a fade from 0 to 1, and the dialog gets them in `bg`.
    for (int i = 0; i < 3; ++i) {
        UISprite* s = Sprite("Bg" + std::to_string(i), table->transform(), "ui_white", 640, 150, 0,
                             {0, 300.f - 330.f * i, 0});
        s->color = Color4{kTeal.r, kTeal.g, kTeal.b, 0.18f};
        auto* fade = AddTween<TweenAlpha>(s->gameObject(), 3, 0.3f, Ease::QuadOut);
        fade->from = 0, fade->to = 1;
        s->gameObject()->SetActive(false);
        stripes.emplace_back(s->gameObject());
    }
    // Puts the first of six rows at the top: stepping down by kRowStep from here, their centres
    // fall at 2.5, 1.5, 0.5, -0.5, -1.5 and -2.5 steps, even around the table's middle.
    GameObject* rows = Node("Root", table->transform(), {0, 2.5f * D::kRowStep, 0});
    // The promotion banner: pops over the table when first place moves the player up a league.
    GameObject* banner = Node("Upgrade", m, {0, -105, 0});
    banner->AddComponent<UIPanel>()->depth = kDialogDepth + 3;
    Sliced("Face", banner->transform(), "ui_btn_gold", 520, 120, 1);
    Sprite("Arrow", banner->transform(), "ui_arrow_up", 64, 64, 2, {-200, 4, 0})->color = kGreen;
    UILabel* bannerText = Label("LabelUpgrade", banner->transform(), "", kTitle, 3, {30, 4, 0});
    // BackOut runs a little past full size before it settles, which gives the pop. The dialog is
    // handed this tween and the label but not the banner object itself.
    auto* pop = AddTween<TweenScale>(banner, 2, 0.4f, Ease::BackOut);
    pop->from = {0.2f, 0.2f, 1}, pop->to = {1, 1, 1};
    banner->SetActive(false);
    // What this win earned (counted down as it flies to the money above).
    Sprite("StarReward", m, "ui_star", 50, 50, 3, {-170, -362, 0});
    UILabel* reward0 = LeftLabel("LabelReward0", m, "0", kTitle, 3, {-136, -360, 0}, kGold);
    UISprite* moneyReward = Sprite("SpriteMoneyReward", m, "ui_diamond", 50, 50, 3, {60, -362, 0});
    UILabel* reward1 = LeftLabel("LabelReward1", m, "0", kTitle, 3, {94, -360, 0}, kTeal);

    // The offer and the ways out.
    GameObject* down = Node("DownRoot", w, {0, -top + 130, 0});
    Transform* dn = down->transform();
    // BtnAd and BtnContinue share the centre of DownRoot, BtnNo sits 88 below and BtnShop
    // kContinueLow below, so the four can't be on show at once without overlap.
    ButtonParts ad = Button("BtnAd", dn, "ui_btn_green", "x5 REWARD", 420, 100, 5, {0, 0, 0},
                            Call<D>(d.root, &D::AdAction));
    ad.caption->transform()->SetLocalPosition({30, 4, 0});
    Sprite("Video", ad.obj->transform(), "ui_video", 64, 64, 6, {-140, 4, 0});
    ButtonParts no = Button("BtnNo", dn, "ui_btn_grey", "NO, THANKS", 300, 64, 5, {0, -88, 0},
                            Call<D>(d.root, &D::NoAction));
    ButtonParts cont = Button("BtnContinue", dn, "ui_btn_orange", "CONTINUE", 400, 90, 5, {0, 0, 0},
                              Call<D>(d.root, &D::CloseAction));
    ButtonParts shop = Button("BtnShop", dn, "ui_btn_teal", "SHOP", 400, 90, 5, {0, -D::kContinueLow, 0},
                              Call<D>(d.root, &D::ShopAction));
    // Nothing can be pressed until the dialog turns a button on, so each end state has to show at
    // least one way out.
    for (GameObject* b : {ad.obj, no.obj, cont.obj, shop.obj}) b->SetActive(false);

    auto* res = d.root->AddComponent<D>();
    // The dialog's `root` is the rows' parent inside the clipped table, not the root of the
    // dialog. Rows added anywhere else would miss the clipping and the starting offset.
    res->root = rows;
    res->bg = stripes;
    res->buttonAd = ad.obj, res->buttonNo = no.obj, res->buttonContinue = cont.obj,
    res->buttonShop = shop.obj;
    res->progress = bar;
    res->labelProgress = percent;
    // Both arrays rely on the order in which the widgets were built: card[i] is Card0 to Card2,
    // and bgTex[3] is the diamond pile.
    for (size_t i = 0; i < 3; ++i) res->card[i] = keys[i];
    for (size_t i = 0; i < 4; ++i) res->bgTex[i] = pictures[i];
    res->bgLight = light;
    res->spriteMoney = money, res->labelMoney = moneyLabel;
    res->spriteStar = star, res->labelStar = starLabel;
    res->spriteLevel = logo, res->labelLevelName = levelName, res->labelLevelReward = levelReward;
    res->labelReward0 = reward0, res->spriteMoneyReward = moneyReward, res->labelReward1 = reward1;
    res->midRoot = mid, res->downRoot = down;
    res->labelInfo = info;
    res->upgradeTween = pop, res->labelUpgrade = bannerText;
    res->isNewDialog = true;
    res->newRoot = newRoot;
    res->spriteBg0 = bg0, res->spriteBg1 = bg1, res->labelScore0 = s0, res->labelScore1 = s1;
    return d.root;
}

}  // namespace

// Each template is registered as a pair under the same kPath: the function that builds it and the
// check of its widget names. The checks go by strings, so renaming a widget in a builder means
// changing its name in the list here as well.
void RegisterLeagueResultScreens() {
    Resources::Register(DialogResultEasy::kPath, [](Transform* p) { return BuildResultEasy(p); });
    ScreenCheck::Register(DialogResultEasy::kPath, [](GameObject* built, auto& problems) {
        ScreenCheck::Require(built,
                             {"SpriteBg0", "SpriteBg1", "WinObj", "LoseObj", "LabelScore0", "LabelScore1",
                              "BtnAd", "BtnContinue", "BtnNo"},
                             problems);
    });
    Resources::Register(RankLeagueResult::kPath, [](Transform* p) { return BuildResultRow(p); });
    ScreenCheck::Register(RankLeagueResult::kPath, [](GameObject* built, auto& problems) {
        ScreenCheck::Require(built,
                             {"Bg", "LabelNum", "SpriteIcon", "SpriteFlag", "LabelName", "LabelStar",
                              "MoveUp", "MoveDown", "LabelUp", "LabelDown"},
                             problems);
    });
    Resources::Register(DialogResultProgress::kPath, [](Transform* p) { return BuildResultProgress(p); });
    ScreenCheck::Register(DialogResultProgress::kPath, [](GameObject* built, auto& problems) {
        // Several of these names never appear whole in the builder, because loops join them from a
        // prefix and a number: Bg0 to Bg2 are the table's stripes, Card0 to Card2 the keys, BgTex0
        // to BgTex2 three of the pictures. The two score plates and their labels are named in
        // ScorePlates.
        ScreenCheck::Require(built,
                             {"Root",
                              "Bg0",
                              "Bg1",
                              "Bg2",
                              "BtnAd",
                              "BtnNo",
                              "BtnContinue",
                              "BtnShop",
                              "Progress",
                              "LabelProgress",
                              "Card0",
                              "Card1",
                              "Card2",
                              "BgTex0",
                              "BgTex1",
                              "BgTex2",
                              "BgTex3",
                              "BgLight",
                              "SpriteMoney",
                              "LabelMoney",
                              "SpriteStar",
                              "LabelStar",
                              "SpriteLevel",
                              "LabelLevelName",
                              "LabelLevelReward",
                              "LabelReward0",
                              "SpriteMoneyReward",
                              "LabelReward1",
                              "MidRoot",
                              "DownRoot",
                              "LabelInfo",
                              "Upgrade",
                              "LabelUpgrade",
                              "NewRoot",
                              "SpriteBg0",
                              "SpriteBg1",
                              "LabelScore0",
                              "LabelScore1"},
                             problems);
    });
}

}  // namespace rr
