#pragma once
// Small helpers the league dialogs use on their widgets, all safe on a widget the layout lacks
// (a handle that resolves to nothing does nothing): the start-up check names missing widgets,
// these keep a broken layout from crashing a player's game in the meantime.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace rr::dialogbits {

inline void SetShown(const ObjectHandle& h, bool on) {
    if (GameObject* o = h.Get()) o->SetActive(on);
}
template <typename W>
inline void ShowWidget(const Handle<W>& h, bool on) {
    if (W* w = h.Get()) w->gameObject()->SetActive(on);
}
inline void Text(const Handle<UILabel>& h, std::string text) {
    if (UILabel* l = h.Get()) l->SetText(std::move(text));
}
// A number on a label, set only when it differs from what the label was last given: counters
// that tick every frame build no text while they stand still.
inline void Number(const Handle<UILabel>& h, int value, int& shown) {
    if (value == shown) return;
    shown = value;
    Text(h, std::to_string(value));
}
inline void SpriteName(const Handle<UISprite>& h, std::string name) {
    if (UISprite* s = h.Get(); s && s->spriteName() != name) s->SetSpriteName(std::move(name));
}
inline void Move(const ObjectHandle& h, Vec3 local) {
    if (GameObject* o = h.Get()) o->transform()->SetLocalPosition(local);
}

}  // namespace rr::dialogbits
