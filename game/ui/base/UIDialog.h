#pragma once
// The base of every pop-up dialog. A dialog is made by the shell from its resource under the
// "popup" parent, set up by its own Set(...), shown, and destroys its object when it has closed:
// with a ControlStateController after the dismiss animation, without one at once. It is on the
// back-key stack from its making until then.
//
// Build a dialog's template with this component added last, after its children: the controller
// is looked for among them when the component wakes (and again at Show, for safety).
#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace rr {

class ControlStateController;

class UIDialog : public Component {
public:
    std::function<void()> OnClose;  // runs when the dialog has closed, just before it goes
    bool noBack = false;            // the back key neither closes it nor reaches what is beneath

    void Awake() override;
    void OnDestroy() override;

    virtual void Show();
    // What the back key and the dialog's own close button do; dialogs override it (the close
    // sound, then Close()).
    virtual void CloseAction() { Close(); }
    // Starts closing; a second call while closing does nothing.
    void Close();
    void OnDismissFinished(ControlStateController* c);

    ControlStateController* controller() const;
    void SetController(ControlStateController* c);
    // Shown and not closing: the only time its buttons should act.
    bool IsOpen() const;

private:
    void Finish();
    void FindController();
    Handle<ControlStateController> controller_;
    Event<ControlStateController*>::Id dismissId_ = 0;
    bool closed_ = false;
};

}  // namespace rr
