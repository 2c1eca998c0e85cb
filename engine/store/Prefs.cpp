/*
 * Keeps one store in a function-local static, built on first use; installing another destroys the
 * old, invalidating references to it.
 */
#include "engine/store/Prefs.h"

namespace rr {
namespace {
std::unique_ptr<KeyValueStore>& Slot() {
    static std::unique_ptr<KeyValueStore> s;
    return s;
}
}  // namespace

void Prefs::Install(std::unique_ptr<KeyValueStore> store) { Slot() = std::move(store); }

KeyValueStore& Prefs::Store() {
    auto& s = Slot();
    if (!s) s = KeyValueStore::InMemory();
    return *s;
}

}  // namespace rr
