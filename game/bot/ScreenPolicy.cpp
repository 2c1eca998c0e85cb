#include "game/bot/ScreenPolicy.h"

#include <memory>
#include <string>
#include <vector>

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
    // On its third visit the start screen's league button first: the league table, the world
    // ranking from there, and back.
    if (const ScreenChoice* start = p.Find("StartNewMenu")) {
        ScreenChoice before = *start;
        p.Set("StartNewMenu", [before](const ScreenAsk& a) -> std::string {
            if (a.visits == 2 && a.pressed == 0 && a.pressable("BtnRank")) return "BtnRank";
            return before(a);
        });
    }
    // (Coming back from the world ranking counts as another visit of the table: every opening
    // is an even visit, every return an odd one.)
    p.Set("DialogRankLeagueNewNew", [](const ScreenAsk& a) -> std::string {
        return a.visits % 2 == 0 && a.pressable("BtnWorld") ? "BtnWorld" : "BtnClose";
    });
    p.Set("DialogRank", [](const ScreenAsk&) -> std::string { return "BtnClose"; });
    for (const char* card : {"DialogRankRewardNew", "DialogRankReward"})
        p.Set(card, [](const ScreenAsk&) -> std::string { return "BtnOk"; });
    // The loss card: with a video, once the video and (3 s later) the decline are both offered,
    // one of them by the roll, and wait for a video asked for; without one, continue.
    p.Set("DialogResultEasy", [](const ScreenAsk& a) -> std::string {
        if (a.pressable("BtnContinue")) return "BtnContinue";
        if (!a.pressable("BtnAd") || a.pressed > 0 || !a.pressable("BtnNo")) return "";
        return a.roll % 2 == 0 ? "BtnAd" : "BtnNo";
    });
    // The league summary: the x5 video or its decline by the roll (as above); then continue, or
    // now and then the ball shop when it is offered. A first continue without a video shows the
    // rewards; the next one leaves.
    p.Set("DialogResultProgressNew", [](const ScreenAsk& a) -> std::string {
        const bool ad = a.pressable("BtnAd"), no = a.pressable("BtnNo");
        if (ad || no) {
            if (!ad || !no || a.pressed > 0) return "";
            return a.roll % 2 == 0 ? "BtnAd" : "BtnNo";
        }
        if (a.pressable("BtnShop") && a.roll % 3 == 0) return "BtnShop";
        return a.pressable("BtnContinue") ? "BtnContinue" : "";
    });
    // --- chests, cards, videos and money ---
    // The road chest: once both the video and the decline are offered, take one of them by the
    // roll (the decline comes 3 s after the video, so the choice is made there, once); after
    // asking for the video, wait for it.
    p.Set("DialogOpenBoxNew", [](const ScreenAsk& a) -> std::string {
        if (a.pressable("BtnContinue")) return "BtnContinue";
        if (a.pressable("BtnProgress")) return "BtnProgress";
        if (!a.pressable("BtnAd") || a.pressed > 0 || !a.pressable("BtnNo")) return "";
        return a.roll % 2 == 0 ? "BtnAd" : "BtnNo";
    });
    // The chest grid: open a chest by the roll while picks are left. When they are used up the
    // video and (3 s later) the continue are offered: choose there. Each round is three picks
    // and at most one press of the video, so a count of presses one short of a multiple of four
    // means the round's choice is still to make; any other means the video was asked for.
    p.Set("DialogOpenCard", [](const ScreenAsk& a) -> std::string {
        std::vector<std::string> chests;
        for (int i = 0; i < 9; ++i)
            if (std::string name = "BtnChest" + std::to_string(i); a.pressable(name)) chests.push_back(name);
        if (!chests.empty()) return chests[a.roll % chests.size()];
        const bool ad = a.pressable("BtnAd"), next = a.pressable("BtnContinue");
        if (!ad) return next ? "BtnContinue" : "";
        if (!next || a.pressed % 4 != 3) return "";
        return a.roll % 2 == 0 ? "BtnAd" : "BtnContinue";
    });
    // The video reward of a character or ball: watch or close by the roll; wait for a video
    // asked for; continue once granted.
    p.Set("DialogAdRewardNew", [](const ScreenAsk& a) -> std::string {
        if (a.pressable("BtnContinue")) return "BtnContinue";
        if (!a.pressable("BtnAd")) return "BtnClose";
        if (a.pressed > 0) return "";
        return a.roll % 2 == 0 ? "BtnAd" : "BtnClose";
    });
    // The money received closes itself.
    p.Set("DialogGetMoney", [](const ScreenAsk&) -> std::string { return ""; });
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
    // The start screen with its road: wait while the road plays its level-up after a win (the
    // play button is covered meanwhile); the visits above as they are; and where they play, on
    // about half the visits play by tapping the road's current node instead.
    if (const ScreenChoice* start = p.Find("StartNewMenu")) {
        ScreenChoice before = *start;
        p.Set("StartNewMenu", [before](const ScreenAsk& a) -> std::string {
            if (!a.pressable("BtnPlay")) return "";
            std::string choice = before(a);
            if (choice == "BtnPlay" && a.roll % 2 == 0 && a.pressable("BtnRoadNow")) return "BtnRoadNow";
            return choice;
        });
    }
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
