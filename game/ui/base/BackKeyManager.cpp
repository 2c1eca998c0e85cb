/*
 * Routes a released Escape key to the last entry of a depth-ordered vector of dialogs, or to the
 * shell when the vector is empty. Entries hold handles that can go empty when their object is
 * destroyed, so adding and key handling first drop the dead ones.
 */
#include "game/ui/base/BackKeyManager.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/base/UIDialog.h"

namespace rr {

BackKeyManager& BackKeyManager::Instance() {
    static BackKeyManager m;
    return m;
}

void BackKeyManager::AddToStack(GameObject* obj) {
    if (!obj) return;
    DropDead();
    // An object already listed keeps its place and depth.
    for (const auto& e : _stack)
        if (e._obj.Get() == obj) return;
    PopupStruct p;
    p._obj = obj;
    if (UIDialog* d = obj->GetComponent<UIDialog>()) p._type = typeid(*d).name();
    // The depth comes from the count of live entries, so after closings it can equal or fall below
    // depths still in use.
    p._depth = static_cast<float>(_stack.size() + 1);
    if (_stack.empty() || !(_stack.back()._depth > p._depth)) {
        _stack.push_back(std::move(p));
        return;
    }
    // A lower dialog closed before a higher one: keep the depths ascending, so the back key
    // still reaches the higher one first.
    size_t lo = 0, hi = _stack.size();
    // Finds the first entry deeper than the new one. With depths 3 and 4 left, a new dialog gets 3
    // and goes between them, after its equal.
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (_stack[mid]._depth <= p._depth) lo = mid + 1;
        else hi = mid;
    }
    _stack.insert(_stack.begin() + static_cast<std::ptrdiff_t>(lo), std::move(p));
}

void BackKeyManager::RemoveFromStack(GameObject* obj) {
    for (auto it = _stack.begin(); it != _stack.end(); ++it)
        if (it->_obj.Get() == obj) {
            // Erasing invalidates the iterator, so the loop must end here. The other entries keep
            // their depths.
            _stack.erase(it);
            return;
        }
}

void BackKeyManager::DropDead() {
    // A dialog's object destroyed some other way (its scene went) must not hold the back key.
    std::erase_if(_stack, [](const PopupStruct& p) { return !p._obj.Get(); });
}

// Being const, this skips dead entries instead of dropping them.
bool BackKeyManager::isHasDialog() const {
    for (const auto& e : _stack)
        if (e._obj.Get()) return true;
    return false;
}

void BackKeyManager::CheckBackKey() {
    if (!Input::GetKeyUp(Key::Escape)) return;
    DropDead();
    if (!_stack.empty()) {
        ProcessPopups();
    } else if (ShellManager* shell = ShellManager::Instance) {
        shell->BackPressed();
    }
}

void BackKeyManager::ProcessPopups() {
    DropDead();
    if (_stack.empty()) return;
    GameObject* obj = _stack.back()._obj.Get();
    UIDialog* d = obj->GetComponent<UIDialog>();
    if (!d) {
        Log::Warn(obj->name(), " dont have UIdialog!");
        return;
    }
    // The key is used up here: neither a dialog further down nor the shell gets it.
    if (d->noBack) return;
    d->CloseAction();
}

}  // namespace rr
