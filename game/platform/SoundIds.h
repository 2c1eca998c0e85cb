#pragma once
// The game's sounds by id; the numbers are fixed (entries of the audio manager's table refer to
// them).
#include <array>
#include <string_view>

namespace rr {

enum class SoundIds : int {
    Ui_click = 0,
    Ui_open = 1,
    Ui_close = 2,
    Game_strat = 3,
    Game_dribble = 4,
    Game_cheer = 5,
    Game_humming = 6,
    Game_dunk = 7,
    Game_win = 8,
    Game_lose = 9,
    Game_timeOut = 10,
    Bgm_ui = 11,
    Bgm_game = 12,
    Game_bump = 13,
    Bgm_gameover = 14,
    dunkCheer = 15,
    jeerNew = 16,
};

inline constexpr int kSoundIdsCount = 17;

inline constexpr std::array<std::string_view, kSoundIdsCount> kSoundIdsNames = {
    "Ui_click",     "Ui_open",   "Ui_close",     "Game_strat", "Game_dribble", "Game_cheer",
    "Game_humming", "Game_dunk", "Game_win",     "Game_lose",  "Game_timeOut", "Bgm_ui",
    "Bgm_game",     "Game_bump", "Bgm_gameover", "dunkCheer",  "jeerNew",
};

// The id's name as written above ("Game_dunk"); "?" for a number outside the list.
constexpr std::string_view SoundIdsName(SoundIds id) {
    const int i = static_cast<int>(id);
    return i >= 0 && i < kSoundIdsCount ? kSoundIdsNames[static_cast<size_t>(i)] : std::string_view("?");
}

// The three music tracks; the other ids are effects.
constexpr bool IsMusic(SoundIds id) {
    return id == SoundIds::Bgm_ui || id == SoundIds::Bgm_game || id == SoundIds::Bgm_gameover;
}

}  // namespace rr
