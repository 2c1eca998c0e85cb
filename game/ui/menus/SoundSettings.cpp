#include "game/ui/menus/SoundSettings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/platform/AudioManager.h"

namespace rr {
namespace {
int ReadPercent(const char* key) {
    const int v = LocalDataManager::GetLocalData(key, SoundSettings::kDefaultPercent);
    if (v >= 0 && v <= 100) return v;
    const int sane = std::clamp(v, 0, 100);
    Log::Warn("saved data: ", key, " = ", v, " is not a volume in percent; using ", sane);
    return sane;
}
}  // namespace

bool SoundSettings::IsOn() { return LocalDataManager::isSound(); }
int SoundSettings::MusicPercent() { return ReadPercent(kMusicKey); }
int SoundSettings::EffectsPercent() { return ReadPercent(kEffectsKey); }

void SoundSettings::SetOn(bool on) {
    const bool was = IsOn();
    LocalDataManager::SetLocalData(LocalDataType::Sound, on);
    Apply();
    // Music asked for while the sound was off never started (PlaySound refuses then): start the
    // menu's tune now that it may be heard.
    if (on && !was)
        if (GameManager* gm = GameManager::Instance; gm && gm->State() == GameManager::E_State::UI)
            if (AudioManager* a = AudioManager::Instance) a->PlaySound(SoundIds::Bgm_ui);
}

void SoundSettings::SetMusicPercent(int percent) {
    LocalDataManager::SetLocalData(kMusicKey, std::clamp(percent, 0, 100));
    Apply();
}

void SoundSettings::SetEffectsPercent(int percent) {
    LocalDataManager::SetLocalData(kEffectsKey, std::clamp(percent, 0, 100));
    Apply();
}

void SoundSettings::Apply() {
    // The switch is the master: off silences what already plays too, not only what starts next.
    const float on = IsOn() ? 1.f : 0.f;
    AudioManager::SetVolumes(on * static_cast<float>(MusicPercent()) / 100.f,
                             on * static_cast<float>(EffectsPercent()) / 100.f);
}

}  // namespace rr
