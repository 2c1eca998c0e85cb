#pragma once
// The layouts of the reward dialogs: the road chest, the chest grid (and its chest,
// "UI/Item/cardItem"), the video reward of a character or ball, and the money received. Each
// registers its template by resource path and, beside it, the start-up check of the widgets its
// code needs.
#include <functional>

#include "engine/scene/GameObject.h"
#include "game/content/ui/UiKit.h"

namespace rr {

void RegisterDialogOpenBoxNew();
void RegisterDialogOpenCard();  // with "UI/Item/cardItem"
void RegisterDialogAdRewardNew();
void RegisterDialogGetMoney();

namespace uikit {
// A button action calling `fn` on the dialog component `D` of `root`, guarded (see Guarded). The
// component is looked up at the click: templates add it last, after the buttons.
template <typename D>
std::function<void()> DialogCall(GameObject* root, void (D::*fn)()) {
    ObjectHandle h = root;
    return Guarded(root, [h, fn] {
        if (GameObject* o = h.Get())
            if (D* d = o->GetComponent<D>()) (d->*fn)();
    });
}
}  // namespace uikit

}  // namespace rr
