#pragma once
// The small sound settings panel of the start screen: the sound on/off switch (the master: off
// silences everything) and separate music and effects volumes, stepped by a tenth. Every change
// is saved and heard at once, the menu's music included.
#include "engine/scene/Handle.h"
#include "game/ui/base/UIDialog.h"

namespace rr {

class UILabel;
class UISprite;

class DialogSound : public UIDialog {
public:
    static constexpr const char* kPath = "UI/Dialog/DialogSound";

    Handle<UILabel> labelOnOff, labelMusic, labelEffects;
    Handle<UISprite> iconOnOff;
    Handle<UISprite> barMusic, barEffects;  // filled bars: the volume's share

    // Shows the saved settings.
    void Set();
    void Refresh();

    void SoundOnOffAction();
    void MusicDownAction();
    void MusicUpAction();
    void EffectsDownAction();
    void EffectsUpAction();
    void CloseAction() override;
};

}  // namespace rr
