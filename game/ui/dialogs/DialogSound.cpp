/*
 * Lets the player change the sound settings and shows the result. The panel keeps no copy of the
 * values: each action writes to SoundSettings, plays the click and calls Refresh, which reads
 * everything back. What is on screen is therefore what the settings hold, including any adjustment
 * they made to a value.
 */
#include "game/ui/dialogs/DialogSound.h"

#include <string>

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/platform/AudioManager.h"
#include "game/ui/menus/SoundSettings.h"

namespace rr {
namespace {
void Click() {
    if (AudioManager* a = AudioManager::Instance) a->PlaySound(SoundIds::Ui_click);
}
// The label takes the percentage and the bar a share of one: 40 gives "40%" and a fill of 0.4.
// Either widget may be null.
void ShowVolume(UILabel* label, UISprite* bar, int percent) {
    if (label) label->SetText(std::to_string(percent) + "%");
    if (bar) bar->fillAmount = static_cast<float>(percent) / 100.f;
}
}  // namespace

void DialogSound::Set() { Refresh(); }

void DialogSound::Refresh() {
    const bool on = SoundSettings::IsOn();
    if (UILabel* l = labelOnOff.Get()) l->SetText(on ? "Sound: On" : "Sound: Off");
    if (UISprite* s = iconOnOff.Get()) s->SetSpriteName(on ? "ui_icon_sound" : "ui_icon_sound_off");
    ShowVolume(labelMusic.Get(), barMusic.Get(), SoundSettings::MusicPercent());
    ShowVolume(labelEffects.Get(), barEffects.Get(), SoundSettings::EffectsPercent());
}

void DialogSound::SoundOnOffAction() {
    SoundSettings::SetOn(!SoundSettings::IsOn());
    Click();  // after the switch: heard when it was just turned on, not when turned off
    Refresh();
}

void DialogSound::MusicDownAction() {
    // No limit is applied here: a step down from 0 hands the setter a negative number.
    SoundSettings::SetMusicPercent(SoundSettings::MusicPercent() - SoundSettings::kStepPercent);
    Click();
    Refresh();
}

void DialogSound::MusicUpAction() {
    SoundSettings::SetMusicPercent(SoundSettings::MusicPercent() + SoundSettings::kStepPercent);
    Click();
    Refresh();
}

void DialogSound::EffectsDownAction() {
    SoundSettings::SetEffectsPercent(SoundSettings::EffectsPercent() - SoundSettings::kStepPercent);
    // Played after the setter, so the new effects level is already in place when the click is
    // requested.
    Click();
    Refresh();
}

void DialogSound::EffectsUpAction() {
    SoundSettings::SetEffectsPercent(SoundSettings::EffectsPercent() + SoundSettings::kStepPercent);
    Click();
    Refresh();
}

void DialogSound::CloseAction() {
    if (AudioManager* a = AudioManager::Instance) a->PlaySound(SoundIds::Ui_close);
    Close();
}

}  // namespace rr
