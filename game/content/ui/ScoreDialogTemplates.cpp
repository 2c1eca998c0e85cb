/*
 * Lays out the two score cards and the yes / no prompts, and registers each with a check of the
 * widgets it needs. Every builder follows the same path: Dialog makes the root and its window, the
 * widgets go into the window, and the dialog component is added to the root last. The score cards
 * then hand their widgets to that component through its fields. Ribbon and Scores are shared by
 * both cards, and one table of wordings drives all the prompts.
 */
#include "game/content/ui/ScoreDialogTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UITweener.h"
#include "game/content/ui/ScreenCheck.h"
#include "game/content/ui/UiKit.h"
#include "game/ui/dialogs/DialogQuery.h"
#include "game/ui/dialogs/DialogScore1.h"
#include "game/ui/dialogs/DialogScoreInGame.h"

namespace rr {
namespace {
using namespace uikit;

// A score that pops in with the card: small, overshooting to full size and settling.
void Pop(GameObject* o, float delay) {
    // The delay staggers the scores: Scores passes 0.12 for the left and 0.22 for the right, so
    // the player's own number lands first.
    auto* t = AddTween<TweenScale>(o, 0, 0.35f, Ease::BackOut, delay);
    t->from = {0.3f, 0.3f, 1}, t->to = {1, 1, 1};
}

// A coloured strip with an icon and a word: who scored, or how the match ended. The word and the
// icon tell it as well as the colour does.
GameObject* Ribbon(const std::string& name, Transform* w, float y, Color4 colour, const std::string& icon,
                   const std::string& word) {
    GameObject* o = Node(name, w, {0, y, 0});
    Sprite("Strip", o->transform(), "ui_white", 540, 92, 2)->color = colour;
    float x = 0;
    // An empty icon name means no icon is made and the word stays centred. Otherwise the icon
    // covers x -235 to -165 and the word moves 30 to the right to balance it.
    if (!icon.empty()) {
        Sprite("Icon", o->transform(), icon, 70, 70, 3, {-200, 0, 0});
        x = 30;
    }
    Label("Word", o->transform(), word, kTitle, 4, {x, 2, 0});
    return o;
}

// Carries the widgets made by Scores to the builder, which copies them into its dialog's fields.
// Index 0 is the player's side, 1 the opponents'.
struct ScoreRow {
    UILabel* score0 = nullptr;
    UILabel* score1 = nullptr;
    UISprite* bg0 = nullptr;
    UISprite* bg1 = nullptr;
};

// The two team plates with their scores: the player's team left, the opponents right.
ScoreRow Scores(Transform* w, float y) {
    // Everything is placed relative to y, so a card moves the whole block with one number: y = 60
    // puts the captions at 136. The plates are 240 wide and centred at 150 either side, which
    // leaves a gap of 60 for the dash.
    ScoreRow r;
    Label("TeamYou", w, "YOU", kSmall, 3, {-150, y + 76, 0}, kSoftWhite);
    Label("TeamRival", w, "RIVAL", kSmall, 3, {150, y + 76, 0}, kSoftWhite);
    r.bg0 = Sliced("SpriteBg0", w, "ui_panel_inset", 240, 96, 2, {-150, y, 0});
    r.bg1 = Sliced("SpriteBg1", w, "ui_panel_inset", 240, 96, 2, {150, y, 0});
    r.score0 = Label("LabelScore0", w, "0", kHuge, 4, {-150, y + 4, 0});
    r.score1 = Label("LabelScore1", w, "0", kHuge, 4, {150, y + 4, 0});
    Label("Dash", w, "-", kHuge, 3, {0, y + 4, 0});
    Pop(r.score0->gameObject(), 0.12f);
    Pop(r.score1->gameObject(), 0.22f);
    return r;
}

GameObject* BuildScoreInGame(Transform* parent) {
    DialogParts d = Dialog("DialogScoreInGame", parent, 600, 640, "");
    Transform* w = d.window;
    // The two ribbons lie at the same place and both are left active here, so the dialog needs
    // both pointers to show one without the other.
    GameObject* sc = Ribbon("ScBg", w, 240, kGreen, "ui_check", "You scored!");
    GameObject* loss = Ribbon("LossBg", w, 240, kRed, "ui_cross", "They scored!");
    ScoreRow s = Scores(w, 60);
    Label("TimeCaption", w, "Time", kSmall, 3, {0, -50, 0}, kSoftWhite);
    UILabel* time = Label("LabelTime", w, "00:00", kTitle, 3, {0, -96, 0});
    // Call gets the root and a member function, not a component pointer, because the dialog
    // component is only added further down.
    Button("BtnContinue", w, "ui_btn_orange", "Continue", 360, 110, 3, {0, -190, 0},
           Call(d.root, &DialogScoreInGame::CloseAction));
    ButtonParts back = Button("BtnBack", w, "ui_btn_grey", "Leave", 200, 72, 3, {0, -282, 0},
                              Call(d.root, &DialogScoreInGame::BackAction));

    auto* dialog = d.root->AddComponent<DialogScoreInGame>();
    dialog->labelScore0 = s.score0;
    dialog->labelScore1 = s.score1;
    dialog->labelTime = time;
    dialog->spriteBg0 = s.bg0;
    dialog->spriteBg1 = s.bg1;
    dialog->backObj = back.obj;
    dialog->scBg = sc;
    dialog->lossBg = loss;
    return d.root;
}

GameObject* BuildScore1(Transform* parent) {
    DialogParts d = Dialog("DialogScore1", parent, 600, 600, "");
    Transform* w = d.window;
    // The looks: the header line, and for a draw its own strip.
    GameObject* normal = Node("Bg1", w);
    Label("Header", normal->transform(), "Final score", kTitle, 3, {0, 220, 0}, kGold);
    GameObject* draw = Node("Bg0", w);
    Label("Header", draw->transform(), "Full time", kTitle, 3, {0, 220, 0}, kGold);
    Ribbon("Draw", draw->transform(), 120, kTeal, "", "Draw! Sudden death");
    GameObject* sudden = Node("Bg2", w);
    Label("Header", sudden->transform(), "Sudden death", kTitle, 3, {0, 220, 0}, kOrange);
    // Win and Loss hang on the window rather than on a look, so they can go with either Bg1 or
    // Bg2. They take the same place as the draw's strip, which is hidden along with Bg0.
    GameObject* win = Ribbon("Win", w, 120, kGreen, "ui_star", "You win!");
    GameObject* lose = Ribbon("Loss", w, 120, kRed, "ui_cross", "You lose");
    ScoreRow s = Scores(w, -50);
    Button("BtnContinue", w, "ui_btn_orange", "Continue", 360, 110, 3, {0, -205, 0},
           Call(d.root, &DialogScore1::CloseAction));

    auto* dialog = d.root->AddComponent<DialogScore1>();
    dialog->bg0 = draw;
    dialog->bg1 = normal;
    dialog->bg2 = sudden;
    dialog->winObj = win;
    dialog->lossObj = lose;
    dialog->labelScore0 = s.score0;
    dialog->labelScore1 = s.score1;
    dialog->spriteBg0 = s.bg0;
    dialog->spriteBg1 = s.bg1;
    return d.root;
}

// The prompts differ only in their wording.
struct QueryWords {
    const char* path;
    const char* name;
    const char* title;
    const char* message;
    const char* yes;
    const char* no;
};
// Each row becomes one registered prompt with its own check. The path must be unique, since
// ScreenCheck keeps a single check for each path.
constexpr QueryWords kQueries[] = {
    {"UI/Dialog/DialogExit", "DialogExit", "Leave?", "Quit Rim Rumble now?", "Quit", "Stay"},
    {"UI/Dialog/DialogRate", "DialogRate", "Enjoying it?", "Rate Rim Rumble in the store!", "Rate", "Later"},
    {"UI/Dialog/DialogQuitGame", "DialogQuitGame", "Leave the match?", "This match will not count.", "Leave",
     "Play on"},
    {"UI/Dialog/DialogQuery", "DialogQuery", "Like the game?", "Tell us with a rating!", "Yes", "No"},
};

// All prompts use the same component and the same two actions, so the buttons themselves don't
// tell which prompt was answered; only the object's name and the wording differ.
GameObject* BuildQuery(Transform* parent, const QueryWords& q) {
    DialogParts d = Dialog(q.name, parent, 600, 440, q.title);
    Transform* w = d.window;
    Label("Message", w, q.message, kBody, 3, {0, 30, 0}, kSoftWhite);
    Button("BtnYes", w, "ui_btn_orange", q.yes, 230, 96, 3, {-135, -120, 0},
           Call(d.root, &DialogQuery::YesAction));
    Button("BtnNo", w, "ui_btn_teal", q.no, 230, 96, 3, {135, -120, 0}, Call(d.root, &DialogQuery::NoAction));
    d.root->AddComponent<DialogQuery>();
    return d.root;
}

// The widgets the dialog's code needs, and the dialog's component itself.
template <typename D>
void NeedDialog(const char* path, std::initializer_list<const char*> names) {
    // The names are copied into a vector because the check runs long after this call, when the
    // initializer list's array is gone. The component is looked for on the built root, the widgets
    // at any depth.
    ScreenCheck::Register(path, [names = std::vector<const char*>(names)](GameObject* built, auto& problems) {
        for (const char* n : names)
            if (!ScreenCheck::FindDeep(built, n)) problems.push_back(std::string("missing ") + n);
        if (!built->GetComponent<D>()) problems.push_back("missing its dialog component");
    });
}

}  // namespace

void ScoreDialogTemplates::Register() {
    Resources::Register("UI/Dialog/DialogScoreInGame", BuildScoreInGame);
    NeedDialog<DialogScoreInGame>("UI/Dialog/DialogScoreInGame",
                                  {"BtnContinue", "BtnBack", "LabelScore0", "LabelScore1", "LabelTime",
                                   "SpriteBg0", "SpriteBg1", "ScBg", "LossBg"});
    Resources::Register("UI/Dialog/DialogScore1", BuildScore1);
    NeedDialog<DialogScore1>("UI/Dialog/DialogScore1", {"BtnContinue", "Bg0", "Bg1", "Bg2", "Win", "Loss",
                                                        "LabelScore0", "LabelScore1"});
    for (const QueryWords& q : kQueries) {
        // Capturing q by reference is sound because it refers to a row of kQueries, which lives as
        // long as the program. A table local to this function would leave the builder with a
        // dangling reference.
        Resources::Register(q.path, [&q](Transform* parent) { return BuildQuery(parent, q); });
        NeedDialog<DialogQuery>(q.path, {"BtnYes", "BtnNo"});
    }
}

}  // namespace rr
