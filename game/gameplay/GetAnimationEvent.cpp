/*
 * Registers a handler at Awake that plays the dribble sound per "HandleClip" message, silently
 * skipping it without an audio manager.
 */
#include "game/gameplay/GetAnimationEvent.h"

#include "game/platform/AudioManager.h"

namespace rr {

void GetAnimationEvent::Awake() {
    RegisterMessage("HandleClip", [this](const MessageArg&) { HandleClip(); });
}

void GetAnimationEvent::HandleClip() {
    if (AudioManager* audio = AudioManager::Instance) audio->PlaySound(SoundIds::Game_dribble);
}

}  // namespace rr
