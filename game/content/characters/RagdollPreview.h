#pragma once
// A developer view of the knock-out ragdolls (--preview ragdoll): two players of different roles
// stand mid-stride on a court with a physics floor, and are knocked flying toward each other's
// side as ragdolls from their pools, again and again: each throw shows the ragdoll for its 2.5 s
// of real time, then the player stands again and is thrown anew. For tuning masses, joint
// limits and the knock's flight by eye, and for screenshots a few frames apart.
//
// Needs the character and court templates registered and the table queries loaded (the pools
// find their template through the role's row). Builds into the current scene, adding a physics
// world to it when it has none.
namespace rr {

class Camera;

struct RagdollPreviewOptions {
    int courtId = 1;
    int quality = 3;
    int playerRole = 1;
    int enemyRole = 3;  // a large role, so both size classes fly
    // Real seconds from one throw to the next (a throw shows its ragdolls for 2.5 of them).
    float period = 3.f;
};

// Returns the camera.
Camera* BuildRagdollPreview(const RagdollPreviewOptions& options);

}  // namespace rr
