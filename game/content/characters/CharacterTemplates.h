#pragma once
// The match characters as resource templates: "Actor/<resource>" for every role of the role
// table, and "ActorRogdoll/<resource>", the same body as a physics ragdoll.
//
// A character instance:
//   <resource>            root, scaled by the display scale (3, or 3.2 for the large class); a
//   |                     kinematic body and a sphere collider reaching down to the floor
//   +- Model              the Animator, bound to the role's shared controller
//      +- Bip001 Pelvis ... twenty bones ("Bip001 Head", "Basketball", ...)
//      +- Body            the SkinnedMeshRenderer: the whole player in one mesh and one
//                         "Rim/Toon" material ("_White", "_ONOFF", "_OutLineRange", "_MainTex",
//                         "_MinTex", "_Color")
// Children are in model units (a player is 10 tall inside the root's scale); anything parented
// to the root at local scale one grows by the display scale.
//
// Everything a role shares is made once, on its first instance, and kept for the run: the mesh,
// the material, the pictures and the animator controller (one per role, an override of the base
// controller, so events the game adds to a role's clips at start-up reach all its instances).
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/content/characters/RoleLook.h"

namespace rr {

class Csv;
class GameObject;
class Transform;
struct BasicRole;

class CharacterTemplates {
public:
    static constexpr const char* kActorPrefix = "Actor/";
    static constexpr const char* kRagdollPrefix = "ActorRogdoll/";

    // Takes what it needs from the tables (the roles, the dunk timings) and registers both
    // templates of every role. Registering again replaces the earlier set.
    static void Register(const Csv& csv);

    // A fresh character of a role registered above, or null for an unknown role id.
    static GameObject* Instantiate(int roleId, Transform* parent = nullptr);
    static GameObject* InstantiateRagdoll(int roleId, Transform* parent = nullptr);

    // The controller every role overrides: all states, the small size class's clips.
    static std::shared_ptr<RuntimeAnimatorController> BaseController();
    // The shared controller of a role, named after its resource; null for an unknown role. Makes
    // the clips only: the role's body and pictures wait for its first model or SharedMesh.
    static std::shared_ptr<RuntimeAnimatorController> RoleController(int roleId);

    // Shared per role; null for an unknown role.
    static const RoleLook* Look(int roleId);
    static MaterialPtr SharedMaterial(int roleId);
    static MeshPtr SharedMesh(int roleId);

    // Forgets every cached asset and the registered roles (tests).
    static void Reset();
};

}  // namespace rr
