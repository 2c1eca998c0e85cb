// The league table (seven leagues of ten places in a gliding list) and the world ranking (a
// recycling list of ranked rows), with their list items.
#include "engine/scene/Resources.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRecycleList.h"
#include "engine/ui/UIScrollView.h"
#include "game/content/ui/LeagueTemplates.h"
#include "game/content/ui/ScreenCheck.h"
#include "game/content/ui/UiKit.h"
#include "game/ui/base/ControlStateController.h"
#include "game/ui/dialogs/DialogRank.h"
#include "game/ui/dialogs/DialogRankLeagueNewNew.h"
#include "game/ui/dialogs/RankGroupItem.h"
#include "game/ui/dialogs/RankGroupItemChild.h"
#include "game/ui/dialogs/RankItem.h"

namespace rr {
namespace {
using namespace uikit;

// Shared by the rows, the group header and the gap row's collider. The lists are 640 wide, so 10
// units stay free on each side.
constexpr float kRowW = 620;

UILabel* LeftLabel(const char* name, Transform* parent, int size, int depth, Vec3 pos,
                   Color4 c = Color4::White()) {
    UILabel* l = Label(name, parent, "", size, depth, pos, c);
    l->pivot = UIPivot::Left;
    l->alignment = UILabel::Alignment::Left;
    return l;
}

// A player's name in a row: a long one shrinks to the room it has, up to the stars.
UILabel* NameLabel(Transform* parent, int size, Vec3 pos, float room) {
    // ShrinkContent needs a fixed box: `room` wide and 1.4 times the font size high. In the league
    // rows the name starts at -110 with 198 of room, ending at 88, and the 34-wide star starts at
    // 93.
    UILabel* l = LeftLabel("LabelName", parent, size, 3, pos);
    l->overflow = UILabel::Overflow::ShrinkContent;
    l->SetSize(room, size * 1.4f);
    return l;
}

// A list in a clipping scroll view: rows take drags through their backgrounds' colliders (the
// scroll view moves, so a collider of its own would move away with the contents).
struct ListParts {
    UIScrollView* scroll = nullptr;
    UIRecycleList* list = nullptr;
};
// The view object carries both the clipping panel and the scroll view, and the list hangs below it
// as a child, so its items are clipped by the panel and move with the view. `at` is the centre of
// the visible area. The list comes back without items.
ListParts ScrollList(Transform* parent, Vec3 at, Vec2 size) {
    ListParts p;
    GameObject* view = Node("Scroll", parent, at);
    auto* panel = view->AddComponent<UIPanel>();
    panel->depth = kDialogDepth + 2;
    panel->clipping = UIPanel::Clipping::Clip;
    panel->clipSize = size;
    p.scroll = view->AddComponent<UIScrollView>();
    p.list = Node("WrapContent", view->transform())->AddComponent<UIRecycleList>();
    return p;
}

// --- the league table ------------------------------------------------------------------------

GameObject* BuildGroupChild(Transform* parent) {
    GameObject* o = Node("RankGroupItemChild", parent);
    UISprite* bg = Sliced("Bg", o->transform(), "ui_row", kRowW, 74, 1);
    bg->gameObject()->AddComponent<UICollider>();  // drags the list
    auto* row = o->AddComponent<RankGroupItemChild>();
    Transform* b = bg->transform();
    row->bg = bg;
    row->labelNum = Label("LabelNum", b, "", kBody, 3, {-272, 2, 0});
    GameObject* mark = Node("PromoteMark", b, {-236, 2, 0});
    Sprite("Arrow", mark->transform(), "ui_arrow_up", 30, 30, 3)->color = kGreen;
    // Hidden until the row is marked for promotion. The mark fits in the gap between the number
    // and the icon: it covers -251 to -221, and the 58-wide icon starts at -219.
    mark->SetActive(false);
    row->promoteMark = mark;
    row->spriteIcon = Sprite("SpriteIcon", b, "touxiang1", 58, 58, 2, {-190, 0, 0});
    row->spriteFlag = Sprite("SpriteFlag", b, "UI_flag_0", 42, 28, 2, {-140, 0, 0});
    row->labelName = NameLabel(b, kSmall, {-110, 2, 0}, 198);
    Sprite("Star", b, "ui_star", 34, 34, 2, {110, 0, 0});
    row->labelStar = LeftLabel("LabelStar", b, kSmall, 3, {132, 2, 0}, kGold);
    Sprite("Diamond", b, "ui_diamond", 34, 34, 2, {200, 0, 0});
    row->labelMoney = LeftLabel("LabelMoney", b, kSmall, 3, {222, 2, 0}, kTeal);
    return o;
}

// Builds the header alone; the place rows have a template of their own, RankGroupItemChild. The
// header is centred 410 above the item's origin and, at 110 high, covers 355 to 465, so rows
// placed in the group have to stay below 355.
GameObject* BuildGroup(Transform* parent) {
    GameObject* o = Node("RankGroupItem", parent);
    UISprite* head = Sliced("Header", o->transform(), "ui_panel_inset", kRowW, 110, 1, {0, 410, 0});
    // Without a collider, a drag that starts on the header would not reach the list.
    head->gameObject()->AddComponent<UICollider>();
    UISprite* logo =
        Sprite("SpriteIcon", o->transform(), "UI_rank_qingtongduanwei", 100, 100, 2, {-250, 410, 0});
    UILabel* name = LeftLabel("LabelName", o->transform(), kTitle, 3, {-180, 412, 0}, kGold);
    auto* group = o->AddComponent<RankGroupItem>();
    group->spriteIcon = logo;
    group->labelName = name;
    return o;
}

GameObject* BuildLeagueTable(Transform* parent) {
    const float h = std::min(1160.f, LayoutHeight() - 100);
    DialogParts d = Dialog("DialogRankLeagueNewNew", parent, 680, h, "LEAGUE");
    Transform* w = d.window;
    Label("TimeCaption", w, "ENDS IN", kSmall, 3, {-70, h / 2 - 128, 0}, kSoftWhite);
    UILabel* time = Label("LabelTime", w, "00h00m", kBody, 3, {70, h / 2 - 128, 0});
    IconButton("BtnClose", w, "ui_close", 76, 6, {290, h / 2 - 52, 0},
               Call<DialogRankLeagueNewNew>(d.root, &DialogRankLeagueNewNew::CloseAction));
    // The list takes what the fixed parts leave: 170 at the top for the title and the time, 130 at
    // the bottom for the world ranking button. With h = 1160 it runs from 410 to -450, so it is
    // 860 high and centred on -20.
    const float listTop = h / 2 - 170, listBottom = -h / 2 + 130;
    ListParts list = ScrollList(w, {0, (listTop + listBottom) / 2, 0}, {640, listTop - listBottom});
    Button("BtnWorld", w, "ui_btn_teal", "WORLD RANKING", 420, 90, 5, {0, -h / 2 + 70, 0},
           Call<DialogRankLeagueNewNew>(d.root, &DialogRankLeagueNewNew::WorldAction));
    auto* dlg = d.root->AddComponent<DialogRankLeagueNewNew>();
    dlg->labelTime = time;
    dlg->wrapContent = list.list;
    dlg->scroll = list.scroll;
    return d.root;
}

// --- the world ranking -----------------------------------------------------------------------

GameObject* BuildRankItem(Transform* parent) {
    GameObject* o = Node("RankItem", parent);
    auto* item = o->AddComponent<RankItem>();
    UISprite* bg = Sliced("Bg", o->transform(), "ui_row", kRowW, 100, 1);
    bg->gameObject()->AddComponent<UICollider>();
    Transform* b = bg->transform();
    item->bg = bg;
    item->labelRank = Label("LabelRank", b, "", kBody, 3, {-250, 2, 0});
    item->spriteIcon = Sprite("SpriteIcon", b, "touxiang1", 80, 80, 2, {-165, 0, 0});
    item->labelName = NameLabel(b, kBody, {-110, 2, 0}, 268);
    Sprite("Star", b, "ui_star", 40, 40, 2, {170, 0, 0});
    item->labelScore = LeftLabel("LabelScore", b, kBody, 3, {196, 2, 0}, kGold);
    // The gap row: a quiet line of text where a row would be, taking drags as well.
    UILabel* gap = Label("LabalPos", o->transform(), "", kBody, 3, {0, 2, 0}, kSoftWhite);
    // The label starts with no text, so the collider gets the size of a full row by hand rather
    // than relying on the label's own.
    gap->gameObject()->AddComponent<UICollider>()->size = {kRowW, 100};
    // A child of the item and not of Bg, so the background and its contents can be hidden while
    // this line stays on show.
    gap->gameObject()->SetActive(false);
    // The spelling has to match the member and the name in the check below.
    item->labalPos = gap;
    return o;
}

GameObject* BuildRank(Transform* parent) {
    const float h = std::min(1160.f, LayoutHeight() - 100);
    DialogParts d = Dialog("DialogRank", parent, 680, h, "WORLD RANKING");
    Transform* w = d.window;
    IconButton("BtnClose", w, "ui_close", 76, 6, {290, h / 2 - 52, 0},
               Call<DialogRank>(d.root, &DialogRank::CloseAction));
    // There is no time line and no bottom button here, so the margins are smaller than in the
    // league table: 120 and 40. With h = 1160 the list runs from 460 to -540, 1000 high and
    // centred on -40.
    const float listTop = h / 2 - 120, listBottom = -h / 2 + 40;
    ListParts list = ScrollList(w, {0, (listTop + listBottom) / 2, 0}, {640, listTop - listBottom});
    auto* dlg = d.root->AddComponent<DialogRank>();
    dlg->wrapContent = list.list;
    dlg->scroll = list.scroll;
    return d.root;
}

}  // namespace

// The rows and the group are registered under paths of their own, apart from the dialogs, so an
// item can be built without its dialog. Keep a builder and its check together under the same
// kPath.
void RegisterLeagueTableScreens() {
    Resources::Register(RankGroupItemChild::kPath, [](Transform* p) { return BuildGroupChild(p); });
    ScreenCheck::Register(RankGroupItemChild::kPath, [](GameObject* built, auto& problems) {
        ScreenCheck::Require(built,
                             {"Bg", "LabelNum", "PromoteMark", "SpriteIcon", "SpriteFlag", "LabelName",
                              "LabelStar", "LabelMoney"},
                             problems);
    });
    Resources::Register(RankGroupItem::kPath, [](Transform* p) { return BuildGroup(p); });
    ScreenCheck::Register(RankGroupItem::kPath, [](GameObject* built, auto& problems) {
        ScreenCheck::Require(built, {"SpriteIcon", "LabelName"}, problems);
    });
    Resources::Register(DialogRankLeagueNewNew::kPath, [](Transform* p) { return BuildLeagueTable(p); });
    ScreenCheck::Register(DialogRankLeagueNewNew::kPath, [](GameObject* built, auto& problems) {
        // Scroll and WrapContent are named inside ScrollList, which both dialogs use, so a rename
        // there has to be made in both checks.
        ScreenCheck::Require(built, {"LabelTime", "Scroll", "WrapContent", "BtnClose", "BtnWorld"}, problems);
    });
    Resources::Register(RankItem::kPath, [](Transform* p) { return BuildRankItem(p); });
    ScreenCheck::Register(RankItem::kPath, [](GameObject* built, auto& problems) {
        ScreenCheck::Require(built, {"Bg", "LabelRank", "SpriteIcon", "LabelName", "LabelScore", "LabalPos"},
                             problems);
    });
    Resources::Register(DialogRank::kPath, [](Transform* p) { return BuildRank(p); });
    ScreenCheck::Register(DialogRank::kPath, [](GameObject* built, auto& problems) {
        ScreenCheck::Require(built, {"Scroll", "WrapContent", "BtnClose"}, problems);
    });
}

}  // namespace rr
