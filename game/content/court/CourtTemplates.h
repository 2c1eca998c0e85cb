#pragma once
// The courts as resource templates, by court id (the court table's, 1 to 4):
//   "Court/<id>"                   the court: floor, lines, team zones, baskets and the backdrop
//                                  every quality level shows, with a CourtView on its root
//   "Scene/SceneExtraSamll<slot>"  the light extras (loaded above the lowest quality)
//   "Scene/SceneExtraBig<slot>"    the heavy extras (loaded above Low)
// The extras go by the scene manager's slot of the court (court 1 in slot 1, 2 in 0, 3 in 2,
// 4 in 3) and are meant to be put under the court's root at local zero.
#include "game/content/court/CourtView.h"

namespace rr {

class Csv;
class GameObject;
class Transform;

class CourtTemplates {
public:
    static constexpr const char* kCourtPrefix = "Court/";
    static constexpr const char* kSmallPrefix = "Scene/SceneExtraSamll";
    static constexpr const char* kBigPrefix = "Scene/SceneExtraBig";
    static constexpr int kCourtCount = 4;

    // Registers the templates of courts 1 to 4 (the four moods), and of any further ids in the
    // court table, which take the moods in turn.
    static void Register(const Csv& csv);
    static void Register();

    // The extras are only ever looked at: nothing of them plays. A run that draws nothing
    // (headless) turns them off and gets their roots empty, a few milliseconds of every start
    // saved; on by default, so that what a window or a test builds is the whole court.
    static void SetExtrasBuilt(bool built);

    // The court alone, with its view; the extras on their own root.
    static GameObject* BuildCourt(int courtId, Transform* parent = nullptr);
    static GameObject* BuildExtras(int courtId, bool big, Transform* parent = nullptr);
    // The court with the extras a quality level shows (small above 0, big above 1; the levels
    // of the quality setting, Worst 0 to High 3).
    static GameObject* BuildCourtForQuality(int courtId, int quality, Transform* parent = nullptr);
};

}  // namespace rr
