// The league's dialogs on the main scene with the shell built as the game builds it:
//   - opening each (made from its template, set up, shown, one frame run): goal 2 ms. Labels
//     take their pictures from the shared text cache, so an opening after the first finds most
//     of its texts drawn already; BM_OpenLeagueDialogFirstTime empties the cache before each
//     opening (what the first opening of the run costs);
//   - the world ranking opened and put at the player's row, far down the ranking: goal 5 ms;
//   - a frame of the world ranking while it scrolls (rows recycled, their texts set): goal 0
//     heap allocations. A row coming into view renders its new texts; the counter sees
//     operator new only, not the mallocs SDL_ttf makes inside itself for each text it renders
//     (one or two a frame of this scroll, counted with a probe on malloc: the surface SDL_ttf
//     renders each new text into);
//   - refreshing the league table's group of the player's league (ten places from the saved
//     data and the rankings): goal 20 us;
//   - a frame of each dialog standing idle: goal 0 allocations.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "ScreenBench.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/UIDrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UIRecycleList.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISpringPanel.h"
#include "engine/ui/UISprite.h"
#include "game/content/ball/BallTemplates.h"
#include "game/content/characters/CharacterTemplates.h"
#include "game/content/court/CourtTemplates.h"
#include "game/content/scene/MainScene.h"
#include "game/content/scene/MiscTemplates.h"
#include "game/content/sprites/GameAtlases.h"
#include "game/content/ui/ScreenTemplates.h"
#include "game/content/ui/ShellTemplate.h"
#include "game/data/Csv.h"
#include "game/data/CsvSaved.h"
#include "game/data/CsvUtils.h"
#include "game/data/FakeRankManager.h"
#include "game/data/GlobalCsv.h"
#include "game/data/LocalDataManager.h"
#include "game/data/StatusManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/ui/base/BackKeyManager.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/dialogs/DialogRank.h"
#include "game/ui/dialogs/DialogRankLeagueNewNew.h"
#include "game/ui/dialogs/RankGroupItem.h"

namespace {

using Open = std::function<void(rr::ShellManager*)>;

// The game's main scene with its interface, past its first frames, a league season under way.
struct LeagueBench : rr::bench::ScreenBench {
    LeagueBench()
        : ScreenBench(30,  // the start screen begins the first season
                      [] { rr::LocalClock::Set(rr::LocalClock::FromDate(2024, 5, 1, 12, 0)); }) {
        // The player deep in the world ranking (its gap row and the places round the player), in
        // the middle of the third league.
        rr::LocalDataManager::SetLocalData(rr::LocalDataType::Exp, 900);
        rr::LocalDataManager::SetLocalData(rr::LocalDataType::LeagueLevel, 3);
        rr::LocalDataManager::SetLocalData(rr::LocalDataType::LeagueExp, 30);
        rr::LocalDataManager::SetLocalData(rr::LocalDataType::Money, 400);
        BookAWin();
    }
    ~LeagueBench() { rr::LocalClock::Clear(); }
    template <typename D>
    D* Top() const {
        const auto& stack = rr::BackKeyManager::Instance().stack();
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (rr::GameObject* o = it->_obj.Get()) return o->GetComponent<D>();
        return nullptr;
    }
    // A won match as the league mode books it, for the summary to show.
    void BookAWin() {
        rr::GameManager* gm = rr::GameManager::Instance;
        rr::FakeRankManager* rank = rr::FakeRankManager::Instance;
        rank->oldRank = rank->GetLeagueRank();
        gm->leagueExp = rr::LocalDataManager::GetLocalData(rr::LocalDataType::LeagueExp, 0);
        gm->leagueMoney = rr::LocalDataManager::GetLocalData(rr::LocalDataType::Money, 0);
        gm->leagueStarNum = 2;
        gm->leagueSceneNum = 2;
        gm->leagueScore0 = 4, gm->leagueScore1 = 2;
    }
};

// The glide of the world ranking to the player's row, done at once.
void JumpToPlayer(rr::DialogRank* d) {
    if (!d || !d->scroll.Get() || !d->wrapContent.Get()) return;
    rr::UISpringPanel::Jump(d->scroll->gameObject(),
                            {0, d->wrapContent->OffsetForRowCentred(d->PlayerRow()), 0});
}

void BM_OpenLeagueDialog(benchmark::State& state, const Open& open) {
    rr::bench::TimeOpening<LeagueBench>(state, open);
}

// The same with the text cache emptied before each: the dialog's texts rendered afresh, as at its
// first opening of a run.
void BM_OpenLeagueDialogFirstTime(benchmark::State& state, const Open& open) {
    rr::bench::TimeOpening<LeagueBench>(state, open, [] { rr::TextCache::Shared().Clear(); });
}

void BM_IdleLeagueDialog(benchmark::State& state, const Open& open) {
    rr::bench::TimeIdleFrames<LeagueBench>(state, open);
}

const Open kLeagueTable = [](rr::ShellManager* s) { s->ShowDialogRankLeague(); };
const Open kWorldRanking = [](rr::ShellManager* s) { s->ShowDialogRank(); };
const Open kSeasonReward = [](rr::ShellManager* s) { s->ShowDialogRankRewardNew(true, 3, 140); };
const Open kLeagueReward = [](rr::ShellManager* s) { s->ShowDialogRankReward(2, 3, 1, 140); };
const Open kLossCard = [](rr::ShellManager* s) { s->ShowDialogResultEasy([] {}, false, 1, 3); };
const Open kSummary = [](rr::ShellManager* s) { s->ShowDialogResultProgress(); };

BENCHMARK_CAPTURE(BM_OpenLeagueDialog, LeagueTable, kLeagueTable)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenLeagueDialog, WorldRanking, kWorldRanking)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenLeagueDialog, SeasonReward, kSeasonReward)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenLeagueDialog, LeagueReward, kLeagueReward)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenLeagueDialog, LossCard, kLossCard)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenLeagueDialog, Summary, kSummary)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenLeagueDialogFirstTime, LeagueTable, kLeagueTable)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenLeagueDialogFirstTime, WorldRanking, kWorldRanking)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenLeagueDialogFirstTime, LeagueReward, kLeagueReward)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_IdleLeagueDialog, LeagueTable, kLeagueTable);
BENCHMARK_CAPTURE(BM_IdleLeagueDialog, WorldRanking, kWorldRanking);
BENCHMARK_CAPTURE(BM_IdleLeagueDialog, SeasonReward, kSeasonReward);
BENCHMARK_CAPTURE(BM_IdleLeagueDialog, LossCard, kLossCard);
BENCHMARK_CAPTURE(BM_IdleLeagueDialog, Summary, kSummary);

// Opening the world ranking and putting it at the player's row (place ~ 9,000 of 10,000: the gap
// row and the places round the player); with a new score each time (the ranking re-sorted) or the
// period's list as it stands.
void BM_WorldRankingAtThePlayersRow(benchmark::State& state) {
    LeagueBench b;
    if (!b.fonts) {
        state.SkipWithError("no font to render the labels with");
        return;
    }
    const bool newScore = state.range(0) != 0;
    int exp = 900;
    for (auto _ : state) {
        if (newScore)
            rr::LocalDataManager::SetLocalData(rr::LocalDataType::Exp, exp = exp == 900 ? 901 : 900);
        b.shell->ShowDialogRank();
        JumpToPlayer(b.Top<rr::DialogRank>());
        b.Frames(1);
        state.PauseTiming();
        b.CloseAll();
        state.ResumeTiming();
    }
    if (rr::FakeRankManager* rank = rr::FakeRankManager::Instance)
        state.counters["place"] = rank->GetPlayerRank();
}
BENCHMARK(BM_WorldRankingAtThePlayersRow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A frame of the world ranking while it scrolls steadily (its rows recycled and refilled as they
// come into view; the interface root builds its draw list each frame, which renders a new row's
// texts); argument 1 builds a second draw list as the renderer's would be, 2 renders no text at
// all (what the list and its rows cost by themselves).
void BM_WorldRankingScrolling(benchmark::State& state) {
    LeagueBench b;
    if (!b.fonts) {
        state.SkipWithError("no font to render the labels with");
        return;
    }
    const bool draw = state.range(0) == 1;
    if (state.range(0) == 2) {
        rr::FontLibrary::Shutdown();  // labels then render nothing
        b.fonts = false;
    }
    b.shell->ShowDialogRank();
    auto* d = b.Top<rr::DialogRank>();
    b.Frames(60 * 3);
    if (!d || !d->scroll.Get()) {
        state.SkipWithError("no world ranking");
        return;
    }
    rr::UIScrollView* scroll = d->scroll.Get();
    rr::UIRecycleList* list = d->wrapContent.Get();
    const float top = list->OffsetForRowAtTop(0), bottom = list->OffsetForRowAtTop(list->rowCount());
    rr::UIDrawList drawList;
    b.root->BuildDrawList(drawList);
    float step = 37.f;  // a steady flick: a new row every few frames
    int64_t frames = 0;
    const size_t before = rr::bench::Allocations();
    for (auto _ : state) {
        const float y = scroll->transform()->localPosition().y;
        if ((step > 0 && y + step > bottom) || (step < 0 && y + step < top)) step = -step;
        scroll->MoveRelative({0, step});
        b.Frames(1);
        if (draw) b.root->BuildDrawList(drawList);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(rr::bench::Allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_WorldRankingScrolling)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The league table's group of the player's league filled again, as the list does when it hands
// the group that league.
void BM_LeagueTablePlayersLeague(benchmark::State& state) {
    LeagueBench b;
    if (!b.fonts) {
        state.SkipWithError("no font to render the labels with");
        return;
    }
    b.shell->ShowDialogRankLeague();
    auto* table = b.Top<rr::DialogRankLeagueNewNew>();
    b.Frames(60 * 3);
    rr::RankGroupItem* group = table ? table->loopItemArry[0].Get() : nullptr;
    if (!group) {
        state.SkipWithError("no league table");
        return;
    }
    const int index = rr::DialogRankLeagueNewNew::kGroups - table->leagueLevel;
    group->Set(index);
    const size_t before = rr::bench::Allocations();
    for (auto _ : state) group->Set(index);
    state.counters["allocs_per_set"] =
        static_cast<double>(rr::bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LeagueTablePlayersLeague)->Unit(benchmark::kMicrosecond);

}  // namespace
