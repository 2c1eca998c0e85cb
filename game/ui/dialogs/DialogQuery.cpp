#include "game/ui/dialogs/DialogQuery.h"

#include "engine/input/Input.h"
#include "game/data/LocalDataManager.h"
#include "game/platform/AudioManager.h"
#include "game/platform/Platform.h"

namespace rr {

void DialogQuery::Set(E_QuertyType t, std::function<void()> action) {
    type = t;
    yesAction = std::move(action);
}

void DialogQuery::Set(E_QuertyType t) { type = t; }

void DialogQuery::YesAction() {
    CloseAction();
    // Taken out first: the action may open another prompt, or leave the menu this one sits on.
    if (auto action = std::move(yesAction)) action();
    yesAction = nullptr;
    switch (type) {
        case E_QuertyType::Rate:
            LocalDataManager::SetLocalData(LocalDataType::Rate, true);
            Platform::Rating();
            break;
        case E_QuertyType::Exit: {
            // The loop ends after this frame, as when the window is closed.
            InputEvent quit{};
            quit.type = InputEvent::Quit;
            Input::Apply(quit);
            break;
        }
        case E_QuertyType::QuitGame:
            break;
    }
}

void DialogQuery::NoAction() { CloseAction(); }

void DialogQuery::CloseAction() {
    if (AudioManager* a = AudioManager::Instance) a->PlaySound(SoundIds::Ui_close);
    Close();
}

}  // namespace rr
