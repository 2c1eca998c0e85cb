/*
 * Runs a dialog's life from waking to destruction. Awake puts it on the back-key stack and
 * subscribes to a controller found among its children, and Show brings it in. Close either starts
 * the controller's dismissal, whose completion event leads to Finish, or calls Finish directly.
 * Finish does its work once, guarded by closed_.
 */
#include "game/ui/base/UIDialog.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/ui/base/BackKeyManager.h"
#include "game/ui/base/ControlStateController.h"

namespace rr {

ControlStateController* UIDialog::controller() const { return controller_.Get(); }

void UIDialog::Awake() {
    BackKeyManager::Instance().AddToStack(gameObject());
    FindController();
    if (!controller()) {
        Transform* parent = transform()->parent();
        Log::Warn(parent ? parent->gameObject()->name() : gameObject()->name(), " dont have ControlStateController");
    }
}

void UIDialog::FindController() {
    if (controller()) return;
    if (auto* c = GetComponentInChildren<ControlStateController>(true)) SetController(c);
}

// The old subscription goes first, so a replaced controller can no longer finish this dialog. An
// id of 0 means no subscription is held.
void UIDialog::SetController(ControlStateController* c) {
    if (ControlStateController* old = controller(); old && dismissId_) old->OnDismissComplete.Remove(dismissId_);
    controller_ = c;
    dismissId_ = c ? c->OnDismissComplete.Add([this](ControlStateController* cc) { OnDismissFinished(cc); }) : 0;
}

// The handler captures this, so it must not outlive the dialog, even when the object is destroyed
// without Close.
void UIDialog::OnDestroy() {
    BackKeyManager::Instance().RemoveFromStack(gameObject());
    if (ControlStateController* c = controller(); c && dismissId_) c->OnDismissComplete.Remove(dismissId_);
    dismissId_ = 0;
}

void UIDialog::Show() {
    FindController();
    if (ControlStateController* c = controller()) c->BringIn();
    else gameObject()->SetActive(true);
}

bool UIDialog::IsOpen() const {
    if (closed_) return false;
    const ControlStateController* c = controller();
    return !c || c->IsInteractive();
}

// Without a controller, Finish and OnClose have already run when this returns; with one they wait
// for OnDismissComplete.
void UIDialog::Close() {
    if (closed_) return;
    if (ControlStateController* c = controller()) {
        c->Dismiss();  // acts only while shown: a second Close while closing does nothing
        return;
    }
    Finish();
}

void UIDialog::OnDismissFinished(ControlStateController*) { Finish(); }

void UIDialog::Finish() {
    if (closed_) return;
    // Set before OnClose runs, so a Close made from inside the callback returns at once.
    closed_ = true;
    BackKeyManager::Instance().RemoveFromStack(gameObject());
    if (ControlStateController* c = controller(); c && dismissId_) c->OnDismissComplete.Remove(dismissId_);
    dismissId_ = 0;
    // OnClose may open the next dialog: it runs before this one goes, as the flow expects.
    if (OnClose) {
        // Moved to a local first, so the callback can assign OnClose anew without destroying the
        // function that is running.
        auto fn = std::move(OnClose);
        OnClose = nullptr;
        fn();
    }
    GameObject::Destroy(gameObject());
}

}  // namespace rr
