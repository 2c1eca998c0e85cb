/*
 * Moves copies of one template between a ready list and a handed-out list. Copies are made in
 * batches, taken from the front of the ready list and put back at its end. The lists hold handles,
 * so a copy destroyed elsewhere shows up as a dead entry, which is filtered out before a copy is
 * handed out or counted.
 */
#include "game/data/ResourceCache.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

namespace rr {
namespace {

size_t LiveCount(const std::vector<ObjectHandle>& list) {
    return static_cast<size_t>(
        std::count_if(list.begin(), list.end(), [](const ObjectHandle& h) { return h.Get(); }));
}

bool Holds(const std::vector<ObjectHandle>& list, const GameObject* obj) {
    return obj &&
           std::any_of(list.begin(), list.end(), [obj](const ObjectHandle& h) { return h.Refers(obj); });
}

}  // namespace

// The body runs after the members are set, which matters because CreateCopies uses the name, id,
// parent and prepare_.
ResourceCache::ResourceCache(int id, std::string inName, int inInitialCacheSize, GameObject* parent,
                             Prepare prepare)
    : prepare_(std::move(prepare)),
      m_InitialCacheSize(inInitialCacheSize),
      m_ResourceName(std::move(inName)),
      m_id(id),
      parent_(parent) {
    if (m_InitialCacheSize > 0) CreateCopies(m_InitialCacheSize);
}

void ResourceCache::CreateCopies(int n) {
    m_Prefab = Resources::Load(m_ResourceName);
    if (!m_Prefab) {
        Log::Warn("Can't initialize ResourceCache for resource : ", m_ResourceName);
        return;
    }
    _Cache.reserve(_Cache.size() + static_cast<size_t>(n));
    // Reserved here too, so that handing these copies out later need not grow the list when
    // nothing else is out.
    _ItemInScene.reserve(_Cache.capacity());
    // If the parent has been destroyed since construction, new copies go without one instead of
    // failing.
    GameObject* parent = parent_.Get();
    for (int i = 0; i < n; ++i) {
        GameObject* obj = Resources::Instantiate(m_Prefab, parent ? parent->transform() : nullptr);
        if (!obj) {
            Log::Warn("ResourceCache: the template '", m_ResourceName, "' built nothing");
            return;
        }
        // Preparation runs before the copy is switched off and renamed, so prepare_ sees it as
        // Instantiate left it.
        if (prepare_) prepare_(obj, m_id);
        obj->SetActive(false);
        // The suffix is the ready count at that moment, not a unique number: once the ready copies
        // are all out, the next batch starts again at 0.
        obj->SetName(obj->name() + std::to_string(_Cache.size()));
        _Cache.push_back(obj);
    }
}

void ResourceCache::DropDestroyed() {
    // A copy destroyed behind the pool's back is no copy: drop it rather than hand it out.
    std::erase_if(_Cache, [](const ObjectHandle& h) { return !h.Get(); });
}

// Dead entries go first, so the front handle taken below is a live one.
GameObject* ResourceCache::Get() {
    DropDestroyed();
    if (_Cache.empty()) CreateCopies(std::max(1, m_InitialCacheSize));
    if (_Cache.empty()) return nullptr;
    GameObject* obj = _Cache.front().Get();
    _ItemInScene.push_back(_Cache.front());
    _Cache.erase(_Cache.begin());
    return obj;
}

void ResourceCache::Return(GameObject* inObject) {
    auto it = std::find_if(_ItemInScene.begin(), _ItemInScene.end(),
                           [inObject](const ObjectHandle& h) { return h.Refers(inObject); });
    // A second Return of the same copy finds no entry and ends here, which keeps a copy from
    // sitting in the ready list twice.
    if (!inObject || it == _ItemInScene.end()) return;
    _Cache.push_back(*it);
    _ItemInScene.erase(it);
}

void ResourceCache::KeepReady(size_t n) {
    DropDestroyed();
    // Only ready copies count: with n = 4 and one ready, three are made, however many are in play.
    if (_Cache.size() < n) CreateCopies(static_cast<int>(n - _Cache.size()));
}

void ResourceCache::ReturnAll() {
    // Walks backwards, so copies handed out as A, B, C join the ready list as C, B, A; destroyed
    // ones are left out.
    for (auto it = _ItemInScene.rbegin(); it != _ItemInScene.rend(); ++it)
        if (it->Get()) _Cache.push_back(*it);
    _ItemInScene.clear();
}

// The name, id, parent and prepare_ stay, so a later Get loads the template again and refills the
// pool.
void ResourceCache::Reset() {
    for (const ObjectHandle& h : _Cache)
        if (GameObject* o = h.Get()) GameObject::Destroy(o);
    for (const ObjectHandle& h : _ItemInScene)
        if (GameObject* o = h.Get()) GameObject::Destroy(o);
    _Cache.clear();
    _ItemInScene.clear();
    m_Prefab = nullptr;
}

size_t ResourceCache::readyCount() const { return LiveCount(_Cache); }
size_t ResourceCache::inSceneCount() const { return LiveCount(_ItemInScene); }
bool ResourceCache::IsReady(const GameObject* obj) const { return Holds(_Cache, obj); }
bool ResourceCache::IsInScene(const GameObject* obj) const { return Holds(_ItemInScene, obj); }

}  // namespace rr
