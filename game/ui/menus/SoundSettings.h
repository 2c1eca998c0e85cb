#pragma once
// The player's sound settings: the master switch (the saved Sound flag, which every PlaySound
// asks) and separate music and effects volumes, in whole percent under their own saved keys.
// Each change is saved at once and reaches the audio at once, the music that is playing
// included. Out-of-range saved volumes (a damaged or hand-edited save) read as the nearest
// sane value, with a warning in the log; they never reach the mixer as they stand.
namespace rr {

class SoundSettings {
public:
    SoundSettings() = delete;

    static constexpr const char* kMusicKey = "MusicVolume";
    static constexpr const char* kEffectsKey = "EffectsVolume";
    static constexpr int kDefaultPercent = 100;
    static constexpr int kStepPercent = 10;

    static bool IsOn();
    static int MusicPercent();
    static int EffectsPercent();

    // Each saves and applies. Volumes are clamped to 0..100.
    static void SetOn(bool on);
    static void SetMusicPercent(int percent);
    static void SetEffectsPercent(int percent);

    // Puts the saved settings on the audio (at start-up, and after each change).
    static void Apply();
};

}  // namespace rr
