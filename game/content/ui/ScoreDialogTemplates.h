#pragma once
// The score cards ("UI/Dialog/DialogScoreInGame", "UI/Dialog/DialogScore1") and the four yes / no
// prompts ("UI/Dialog/DialogExit", "DialogRate", "DialogQuitGame", "DialogQuery"): their layouts
// and start-up checks.
namespace rr {

struct ScoreDialogTemplates {
    static void Register();
};

}  // namespace rr
