#pragma once
// The statistics and unlock tests: a scene with the host bridge (a scripted host records the
// analytics events), the tables (shipped, or fixture tables put in place first), the
// first-launch grant on a fresh in-memory save, and the two managers with their hooks recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/host/ScriptedHost.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/data/Csv.h"
#include "game/data/CsvSaved.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"
#include "game/data/StatusManager.h"
#include "game/data/UnlockManager.h"
#include "game/platform/Platform.h"
#include "support/SceneFixture.h"

namespace rr::test {

class StatisticsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        auto h = std::make_unique<ScriptedHost>();
        host = h.get();
        Host::Install(std::move(h));
        GameObject::Create("Platform")->AddComponent<Platform>();
    }
    void TearDown() override {
        Log::SetHook(nullptr, nullptr);
        scene->Clear();  // the bridge lets go of the host before the host goes
        Host::Install(nullptr);
        Assets::ClearOverrides();
        CsvUtils::SetSaved({});
        SceneTest::TearDown();
    }

    // Loads the tables (with the overrides in place) and makes the managers.
    void Load() {
        CsvUtils::SetSaved(CsvSaved::FromLocalData(nullptr));
        csv = std::make_unique<Csv>();
        CsvUtils::Load(*csv);
        GlobalCsv::Load(*csv);
        FreshSave();
        GameObject* root = GameObject::Create("GameManager");
        status = root->AddComponent<StatusManager>();
        status->showTaskLevel = [this] { showTaskLevel = true; };
        status->setLeagueRewardNum = [this](int num) { leagueRewardNum = num; };
        unlock = GameObject::Create("UnlockManager")->AddComponent<UnlockManager>();
        unlock->startUnlock = [this](E_InventoryType kind) { announced.push_back(kind); };
    }
    // A fresh save after the first-launch grant, with nothing recorded yet.
    void FreshSave() {
        Prefs::Install(KeyValueStore::InMemory());
        CsvUtils::InitFirst();
        host->ClearRecords();
        announced.clear();
    }

    // The analytics events as "title/key=value".
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& r : host->records())
            if (r.method == "flurryLogEventMap" && r.args.size() == 3)
                out.push_back(r.args[0].text + "/" + r.args[1].text + "=" + r.args[2].text);
        return out;
    }
    // Log lines at warning level, captured from now on.
    void CaptureWarnings() {
        Log::SetHook(
            [](LogLevel l, std::string_view m, void* self) {
                if (l == LogLevel::Warn) static_cast<StatisticsTest*>(self)->warnings.emplace_back(m);
            },
            this);
    }

    ScriptedHost* host = nullptr;
    std::unique_ptr<Csv> csv;
    StatusManager* status = nullptr;
    UnlockManager* unlock = nullptr;
    std::vector<E_InventoryType> announced;
    bool showTaskLevel = false;
    int leagueRewardNum = -1;
    std::vector<std::string> warnings;
};

}  // namespace rr::test
