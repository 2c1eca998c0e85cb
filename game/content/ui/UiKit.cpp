/*
 * Builds widget trees in code: each builder creates objects under a parent, sets up their
 * components and returns pointers to the parts a caller may want. The builders stack up:
 * IconButton on Button, Button on Sliced, Sliced on Sprite, and Sprite and Label on Node. Dialog
 * and Menu add a root with a panel, tweens in group 0 (in) and group 1 (out), and then the
 * controller. Guarded decides at the click, not at build time, whether a button's action may run.
 */
#include "game/content/ui/UiKit.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITweener.h"
#include "game/ui/base/ControlStateController.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/base/ShellMenu.h"
#include "game/ui/base/UIDialog.h"

namespace rr::uikit {

GameObject* Node(const std::string& name, Transform* parent, Vec3 pos) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->SetLocalPosition(pos);
    return o;
}

UISprite* Sprite(const std::string& name, Transform* parent, const std::string& sprite, float w, float h, int depth,
                 Vec3 pos, UISprite::Type type) {
    auto* s = Node(name, parent, pos)->AddComponent<UISprite>();
    s->SetSpriteName(sprite);
    s->type = type;
    s->SetSize(w, h);
    s->depth = depth;
    return s;
}

UISprite* Sliced(const std::string& name, Transform* parent, const std::string& sprite, float w, float h, int depth,
                 Vec3 pos) {
    return Sprite(name, parent, sprite, w, h, depth, pos, UISprite::Type::Sliced);
}

UILabel* Label(const std::string& name, Transform* parent, const std::string& text, int size, int depth, Vec3 pos,
               Color4 color) {
    auto* l = Node(name, parent, pos)->AddComponent<UILabel>();
    l->fontSize = size;
    l->depth = depth;
    l->color = color;
    l->SetText(text);
    return l;
}

// The face, collider and UIButton share one object, with the caption as its child. An empty
// `onClick` adds no handler, and an empty `text` leaves `caption` null.
ButtonParts Button(const std::string& name, Transform* parent, const std::string& face, const std::string& text,
                   float w, float h, int depth, Vec3 pos, std::function<void()> onClick) {
    ButtonParts p;
    p.face = Sliced(name, parent, face, w, h, depth, pos);
    p.obj = p.face->gameObject();
    p.obj->AddComponent<UICollider>();
    p.button = p.obj->AddComponent<UIButton>();
    if (onClick) p.button->onClick.push_back(std::move(onClick));
    if (!text.empty()) {
        // The caption size steps with the button's height: 110 and up gives 44, from 86 to just
        // under 110 gives 36, anything lower gives kSmall (28).
        const int size = h >= 110 ? 44 : (h >= 86 ? 36 : kSmall);
        p.caption = Label("Caption", p.obj->transform(), text, size, depth + 1, {0, 4, 0});
    }
    return p;
}

ButtonParts IconButton(const std::string& name, Transform* parent, const std::string& icon, float size, int depth,
                       Vec3 pos, std::function<void()> onClick) {
    // The empty text means no caption, so the returned `caption` is null. A size of 100 gives an
    // icon 58 wide.
    ButtonParts p = Button(name, parent, "ui_btn_teal", "", size, size, depth, pos, std::move(onClick));
    Sprite("Icon", p.obj->transform(), icon, size * 0.58f, size * 0.58f, depth + 1, {0, 3, 0});
    return p;
}

// A root with neither a UIDialog nor a ShellMenu is held back only by the shell's transition. The
// wrapper is non-empty even when `fn` is empty, so Button still adds it as a handler and the click
// ends at the first check.
std::function<void()> Guarded(GameObject* screenRoot, std::function<void()> fn) {
    // A handle instead of the raw pointer, because the closure may outlive the screen.
    ObjectHandle root = screenRoot;
    return [root, fn = std::move(fn)] {
        GameObject* r = root.Get();
        if (!r || !fn) return;
        if (const auto* d = r->GetComponent<UIDialog>(); d && !d->IsOpen()) return;
        if (const auto* m = r->GetComponent<ShellMenu>(); m && !m->IsInteractive()) return;
        if (const ShellManager* shell = ShellManager::Instance; shell && shell->IsTransitioning()) return;
        fn();
    };
}

float LayoutHeight() {
    const int w = Input::screenWidth(), h = Input::screenHeight();
    // Without a usable screen size the reference height stands in.
    if (w <= 0 || h <= 0) return static_cast<float>(UIRoot::kReferenceHeight);
    return static_cast<float>(UIRoot::ComputeLayout(w, h).height);
}

DialogParts Dialog(const std::string& name, Transform* parent, float w, float h, const std::string& title) {
    DialogParts d;
    d.root = GameObject::Create(name, parent);
    d.root->AddComponent<UIPanel>()->depth = kDialogDepth;
    // The dim takes every touch: nothing beneath an open dialog reacts.
    UISprite* dim = Sprite("Dim", d.root->transform(), "ui_dim", 4000, 4000, 0);
    dim->gameObject()->AddComponent<UICollider>();
    // The dim is a sibling of the window, so the window's scaling does not touch it and it needs
    // fades of its own.
    auto* dimIn = AddTween<TweenAlpha>(dim->gameObject(), 0, 0.2f, Ease::QuadOut);
    dimIn->from = 0, dimIn->to = 1;
    auto* dimOut = AddTween<TweenAlpha>(dim->gameObject(), 1, 0.2f, Ease::QuadIn);
    dimOut->from = 1, dimOut->to = 0;

    GameObject* window = Node("Window", d.root->transform());
    d.window = window->transform();
    Sliced("Frame", d.window, "ui_panel", w, h, 1);
    // The title sits 64 below the window's top edge: h = 800 puts it at y = 336. An empty title
    // leaves `d.title` null.
    if (!title.empty()) d.title = Label("Title", d.window, title, kTitle, 3, {0, h / 2 - 64, 0}, kGold);
    auto* popIn = AddTween<TweenScale>(window, 0, 0.3f, Ease::BackOut);
    popIn->from = {0.78f, 0.78f, 1}, popIn->to = {1, 1, 1};
    // Shorter than the 0.3 s scale, so the window is already opaque while the scale settles.
    auto* fadeIn = AddTween<TweenAlpha>(window, 0, 0.18f, Ease::QuadOut);
    fadeIn->from = 0, fadeIn->to = 1;
    auto* popOut = AddTween<TweenScale>(window, 1, 0.2f, Ease::QuadIn);
    popOut->from = {1, 1, 1}, popOut->to = {0.86f, 0.86f, 1};
    auto* fadeOut = AddTween<TweenAlpha>(window, 1, 0.2f, Ease::QuadIn);
    fadeOut->from = 1, fadeOut->to = 0;
    // The window fades as a whole: its own panel multiplies the alpha of everything in it. Panel
    // depths are absolute: the window's sits just above the dim's.
    window->AddComponent<UIPanel>()->depth = kDialogDepth + 1;

    d.controller = d.root->AddComponent<ControlStateController>();
    d.controller->modifyActiveStateOfTweeners = false;  // the dialog destroys itself instead
    return d;
}

MenuParts Menu(const std::string& name, Transform* parent, int depth, bool fromBelow, float slide) {
    MenuParts m;
    m.root = GameObject::Create(name, parent);
    m.root->AddComponent<UIPanel>()->depth = depth;
    GameObject* content = Node("Content", m.root->transform());
    m.content = content->transform();
    // With `fromBelow` and a slide of 120 the contents start at y = -120, rise to 0, and leave to
    // -120 again; otherwise they start and end at +120.
    const Vec3 off{0, fromBelow ? -slide : slide, 0};
    auto* in = AddTween<TweenPosition>(content, 0, 0.3f, Ease::QuadOut);
    in->from = off, in->to = {};
    auto* fadeIn = AddTween<TweenAlpha>(m.root, 0, 0.25f, Ease::QuadOut);
    fadeIn->from = 0, fadeIn->to = 1;
    auto* out = AddTween<TweenPosition>(content, 1, 0.22f, Ease::QuadIn);
    out->from = {}, out->to = off;
    auto* fadeOut = AddTween<TweenAlpha>(m.root, 1, 0.22f, Ease::QuadIn);
    fadeOut->from = 1, fadeOut->to = 0;
    m.controller = m.root->AddComponent<ControlStateController>();
    return m;
}

}  // namespace rr::uikit
