#pragma once
// The stack of open dialogs that the back key (Escape) walks, bottom first, ordered by depth.
// Each dialog adds itself when it is made and leaves when it is destroyed by closing; the stack
// only refers to dialogs (by handle) and never destroys one. Once a frame the shell asks it
// whether the back key was let go: the topmost dialog then gets its close action (unless it says
// noBack), or, with no dialog open, the shell's own back action runs.
//
// One for the whole run, made on first use. Main thread only.
#include <string>
#include <vector>

#include "engine/scene/Handle.h"

namespace rr {

class GameObject;

class BackKeyManager {
public:
    struct PopupStruct {
        float _depth = 0;
        ObjectHandle _obj;
        std::string _type;  // the dialog's class, "" when the object carries none
    };

    static BackKeyManager& Instance();

    void AddToStack(GameObject* obj);
    void RemoveFromStack(GameObject* obj);
    void PopAllFromStack() { _stack.clear(); }
    bool isHasDialog() const;
    // Once a frame: acts only in the frame the back key is let go.
    void CheckBackKey();
    // What the back key does with a dialog open (also the keyboard's and the bot's way in).
    void ProcessPopups();

    const std::vector<PopupStruct>& stack() const { return _stack; }

private:
    void DropDead();
    std::vector<PopupStruct> _stack;
};

}  // namespace rr
