/*
 * Keeps one check for each template path and runs them on throwaway instances. Register fills the
 * map, RunAll walks it in path order, and the checks can call back into FindDeep and Require to
 * find widgets by name.
 */
#include "game/content/ui/ScreenCheck.h"

#include <map>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

namespace rr {
namespace {
std::map<std::string, ScreenCheck::Need>& Checks() {
    static std::map<std::string, ScreenCheck::Need> m;
    return m;
}
}  // namespace

// A second check for the same path replaces the first.
void ScreenCheck::Register(std::string path, Need need) { Checks()[std::move(path)] = std::move(need); }

void ScreenCheck::Clear() { Checks().clear(); }

// Searches depth first and returns the first match, root included, so with repeated names the
// earlier branch wins. A null root gives null.
GameObject* ScreenCheck::FindDeep(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (Transform* ch : root->transform()->children())
        if (GameObject* found = FindDeep(ch->gameObject(), name)) return found;
    return nullptr;
}

void ScreenCheck::Require(GameObject* root, std::initializer_list<const char*> names, std::vector<std::string>& out) {
    for (const char* n : names)
        if (!FindDeep(root, n)) out.push_back(std::string("missing ") + n);
}

std::vector<std::string> ScreenCheck::RunAll() {
    std::vector<std::string> problems;
    for (const auto& [path, need] : Checks()) {
        if (!Resources::Has(path)) {
            problems.push_back(path + ": not registered");
            continue;
        }
        // Built inactive, so that no component wakes into the running game's managers.
        GameObject* holder = GameObject::Create("ScreenCheck");
        holder->SetActive(false);
        GameObject* built = Resources::Instantiate(path, holder->transform());
        std::vector<std::string> found;
        if (!built) found.push_back("the template built nothing");
        else if (need) need(built, found);
        for (const std::string& f : found) problems.push_back(path + ": " + f);
        // Destroying the holder takes the built instance with it, even when its check found
        // problems.
        GameObject::Destroy(holder);
    }
    return problems;
}

}  // namespace rr
