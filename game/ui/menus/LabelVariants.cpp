/*
 * Uses the labels' own texts as the key of a small cache: Show looks for a label with the wanted
 * text, makes a copy of the first one if there is none, and activates only the match. An empty
 * list means no model has been taken yet.
 */
#include "game/ui/menus/LabelVariants.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"

namespace rr {
namespace {

// The settings are copied one by one, so one not listed here keeps its default in the copies. The
// text comes last, when look and size are in place.
UILabel* CopyOf(const UILabel& model, std::string_view text) {
    GameObject* o = GameObject::Create(model.gameObject()->name(), model.transform()->parent());
    o->transform()->SetLocalPositionAndRotation(model.transform()->localPosition(),
                                                model.transform()->localRotation());
    o->transform()->SetLocalScale(model.transform()->localScale());
    o->SetLayer(model.gameObject()->layer());
    auto* l = o->AddComponent<UILabel>();
    l->fontSize = model.fontSize;
    l->overflow = model.overflow;
    l->alignment = model.alignment;
    l->effect = model.effect;
    l->effectColor = model.effectColor;
    l->spacingY = model.spacingY;
    l->color = model.color;
    l->alpha = model.alpha;
    l->depth = model.depth;
    l->pivot = model.pivot;
    l->SetSize(model.width, model.height);
    l->SetText(std::string(text));
    return l;
}

}  // namespace

void LabelVariants::Show(Handle<UILabel>& slot, std::string_view text) {
    if (labels_.empty()) {
        // The list stays empty here, so a later call with a live label can still adopt it.
        if (!slot.Get()) return;
        labels_.push_back(slot);
        // The template's label starts with a text of its own: it becomes the first variant.
        if (slot.Get()->text() != text) slot.Get()->SetText(std::string(text));
    }
    UILabel* shown = nullptr;
    for (const Handle<UILabel>& h : labels_)
        if (UILabel* l = h.Get(); l && l->text() == text) shown = l;
    if (!shown) {
        // If the first label is gone no copy can be made; the label on show and the caller's slot
        // stay as they are.
        const UILabel* model = labels_.front().Get();
        if (!model) return;
        shown = CopyOf(*model, text);
        labels_.emplace_back(shown);
    }
    for (const Handle<UILabel>& h : labels_)
        if (UILabel* l = h.Get()) l->gameObject()->SetActive(l == shown);
    slot = shown;
}

// The labels keep their texts, so the next Show with a known text only switches one on.
void LabelVariants::Hide() {
    for (const Handle<UILabel>& h : labels_)
        if (UILabel* l = h.Get()) l->gameObject()->SetActive(false);
}

}  // namespace rr
