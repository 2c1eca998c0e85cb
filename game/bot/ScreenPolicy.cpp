#include "game/bot/ScreenPolicy.h"

#include <memory>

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
    // On its visit the bot looks for one thing it can afford: a character (paging right through
    // them all), else a random ball, else a court; it selects what it bought (the carousel
    // selects the random ball itself) and goes back, so the next match plays with it. The tabs
    // and the back button are the shop header's and the top bar's.
    {
        // What the bot did on this opening of a shop menu. Each opening starts afresh at its first
        // press: the bot asks again at a press count only after a wait (""), and no shop menu
        // waits before its first press.
        struct ShopVisit {
            int pages = 0;
            bool bought = false, spun = false;
        };
        constexpr int kMostPages = 12;  // the longest item list, once round
        auto visit = [](const std::shared_ptr<ShopVisit>& v, const ScreenAsk& a) -> ShopVisit& {
            if (a.pressed == 0) *v = {};
            return *v;
        };
        for (const char* menu : {"ShopRoleMenu", "ShopSceneMenu"}) {
            const std::string next = std::string(menu) == "ShopRoleMenu" ? "BtnTabBall" : "BtnBack";
            p.Set(menu,
                  [state = std::make_shared<ShopVisit>(), visit, next](const ScreenAsk& a) -> std::string {
                      ShopVisit& v = visit(state, a);
                      // Bought: select it (it shows its select button until then), then leave.
                      if (v.bought) return a.pressable("BtnSelect") ? "BtnSelect" : "BtnBack";
                      if (a.pressable("BtnBuy")) {
                          v.bought = true;
                          return "BtnBuy";
                      }
                      if (v.pages < kMostPages && a.pressable("BtnRight")) {
                          ++v.pages;
                          return "BtnRight";
                      }
                      return next;
                  });
        }
        p.Set("ShopBallMenu",
              [state = std::make_shared<ShopVisit>(), visit](const ScreenAsk& a) -> std::string {
                  ShopVisit& v = visit(state, a);
                  // The panel held under its dim: the carousel is turning to the ball just bought.
                  if (a.pressable("BoxInBall")) {
                      v.spun = true;
                      return "";
                  }
                  if (v.bought) return v.spun ? "BtnBack" : "BtnTabScene";  // no spin: the money was short
                  if (a.pressable("BtnRandom")) {
                      v.bought = true;
                      return "BtnRandom";
                  }
                  return "BtnTabScene";
              });
    }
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
