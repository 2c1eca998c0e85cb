#include "game/bot/ScreenPolicy.h"

namespace rr {
namespace {

ScreenPolicy MakeDefault() {
    ScreenPolicy p;
    // The start screen: play; once in the run, on the second visit, look round the shop first
    // (when the shop is there).
    p.Set("StartNewMenu", [](const ScreenAsk& a) -> std::string {
        if (a.visits == 1 && a.pressed == 0 && a.pressable("BtnShop")) return "BtnShop";
        return "BtnPlay";
    });
    // --- start and top menus, score cards and small dialogs ---
    // The score cards go on; the bot never leaves a match, never quits the game and never rates.
    // One press each: a card stays up while its interstitial notice and curtain run, and its
    // button is covered meanwhile.
    auto once = [](const char* button) {
        return [button](const ScreenAsk& a) -> std::string { return a.pressed == 0 ? button : ""; };
    };
    p.Set("DialogScoreInGame", once("BtnContinue"));
    p.Set("DialogScore1", once("BtnContinue"));
    for (const char* query : {"DialogExit", "DialogQuitGame", "DialogRate", "DialogQuery"})
        p.Set(query, once("BtnNo"));
    p.Set("DialogSound", once("BtnClose"));
    // --- in-match screen ---
    // The tutorial's step box: read it, then tap it to start playing.
    p.Set("GameMenu", [](const ScreenAsk& a) -> std::string {
        return a.pressable("BtnStepBox") ? "BtnStepBox" : "";
    });
    // --- league table, ranking, rewards and results ---
    // --- chests, cards, videos and money ---
    // --- shop ---
    // --- progress road ---
    return p;
}

}  // namespace

const ScreenPolicy& ScreenPolicy::Default() {
    static const ScreenPolicy p = MakeDefault();
    return p;
}

void ScreenPolicy::Set(std::string screen, ScreenChoice choose) {
    for (Entry& e : entries_)
        if (e.screen == screen) {
            e.choose = std::move(choose);
            return;
        }
    entries_.push_back({std::move(screen), std::move(choose)});
}

const ScreenChoice* ScreenPolicy::Find(const std::string& screen) const {
    for (const Entry& e : entries_)
        if (e.screen == screen) return &e.choose;
    return nullptr;
}

}  // namespace rr
