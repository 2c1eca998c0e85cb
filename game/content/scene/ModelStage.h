#pragma once
// The off-screen model stage of the main scene and its FakeManager: far from the court (no
// court camera reaches it, and its cameras see nothing of the court), three boxes each with a
// camera and an anchor (the two versus models, the reward), and the four court previews in
// front of the reward camera, hidden. The cameras start off; the manager turns them on once
// their targets exist and while they have something to show.
namespace rr {

class GameObject;
class Transform;

struct ModelStageLayout {
    // Where the stage stands in the world: beyond every court camera's far plane.
    static constexpr float kX = 20000.f, kY = 600.f;
    // The boxes stand this far apart, farther than their cameras see.
    static constexpr float kBoxSpacing = 400.f;
    static constexpr float kCameraFar = 250.f;
};

GameObject* BuildModelStage(Transform* parent = nullptr);

}  // namespace rr
