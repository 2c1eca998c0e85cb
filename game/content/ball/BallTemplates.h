#pragma once
// The balls as resource templates: "Ball/<resource>" for every row of the ball table, and the
// trail each one leaves, "Fx/effect_ballTail<NN>" (the path the ball asks for by its number).
//
// A ball instance is one object: a sphere of radius 3 drawn with "Rim/Ball" (its "_LightFlash"
// is the tutorial's blinking highlight) from a picture of its panels and seams, a dynamic body
// with continuous collision (a shot must not pass through the rim) and a bouncy sphere collider.
// The trail is a separate object because the game adds it only when effects are on and hides it
// when the ball is reset.
#include <string>

#include "engine/math/Vec.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/content/world/CourtUnits.h"

namespace rr {

class Csv;
class GameObject;
class Transform;

// How one ball looks.
struct BallLook {
    enum class Pattern { Plain, Quarters, Halves, Band };
    Color4 leather;  // the main colour
    Color4 panel;    // the second panel colour (Quarters, Halves, Band)
    Color4 seam;     // the channels between the panels
    Color4 trail;    // colour of the trail at the ball
    Pattern pattern = Pattern::Plain;
};

class BallTemplates {
public:
    static constexpr const char* kBallPrefix = "Ball/";
    static constexpr const char* kTrailPrefix = "Fx/effect_ballTail";
    static constexpr float kRadius = CourtUnits::kBallRadius;

    // Registers the ball and trail templates of every ball in the table; registering again
    // replaces the earlier set.
    static void Register(const Csv& csv);

    // The look of ball `id` (chosen by id; ids past the designed set take turns).
    static BallLook LookOf(int ballId);
    // The panel picture, wrapped round the sphere (u along the longitude, v from pole to pole).
    static Image PaintPanels(const BallLook& look, int width = 256, int height = 128);

    // Fresh objects built directly (the registry's builders call these).
    static GameObject* BuildBall(int ballId, const std::string& name, Transform* parent);
    static GameObject* BuildTrail(int ballId, const std::string& name, Transform* parent);

    // The sphere every ball shares, and the material of ball `id` (made once, shared).
    static MeshPtr SharedMesh();
    static MaterialPtr SharedMaterial(int ballId);
    // The panel pictures of the table's balls (painted at first draw; a warm-up may paint them
    // sooner with Texture::Paint).
    static std::vector<TexturePtr> PanelTextures();

    static void Reset();
};

}  // namespace rr
