#include "game/content/characters/PlacementCurves.h"

#include <algorithm>
#include <array>

#include "engine/math/Mathf.h"
#include "game/content/characters/CharacterMotions.h"
#include "game/data/Csv.h"
#include "game/gameplay/AnimationPos.h"
#include "game/gameplay/HelpUtil.h"
#include "game/gameplay/ShotAnimationPos.h"

namespace rr {
namespace {

constexpr float kModelScale = 3.f;  // the game multiplies the key offsets by it

// The pace a player with the ball carries into the dunk area (court units a second): the run-up
// starts at it, so that he does not check his stride as the dunk begins.
constexpr float kEntrySpeed = 135.f;
// How far the body drifts on past the rim from the top to the end of the dunk.
constexpr float kDrift = 2.5f;

float Smooth(float u) {
    u = Mathf::Clamp01(u);
    return u * u * (3.f - 2.f * u);
}

std::vector<Vec3> OffsetsOf(const Dunk& row) {
    std::vector<Vec3> o(row.touchFrame.size());
    for (size_t k = 0; k < o.size(); ++k)
        if (k < row.offsetNum.size() && row.offsetNum[k].size() >= 2)
            o[k] = {0, static_cast<float>(row.offsetNum[k][0]) / 100.f,
                    static_cast<float>(row.offsetNum[k][1]) / 100.f};
    return o;
}

// A curve through f, one key a frame (so a key falls on every key frame of the row) and one at
// `end`, with tangents from f's own slope: the ends keep their pace instead of the flat ends
// that automatic tangents would give the start of the run-up.
template <typename F>
Curve Sampled(const F& f, float end) {
    std::vector<float> times;
    for (int i = 0; static_cast<float>(i) / 30.f < end; ++i) times.push_back(static_cast<float>(i) / 30.f);
    times.push_back(end);
    Curve c;
    const size_t n = times.size();
    for (size_t i = 0; i < n; ++i) {
        const float t0 = times[i > 0 ? i - 1 : i], t1 = times[i + 1 < n ? i + 1 : i];
        const float slope = t1 > t0 ? (f(t1) - f(t0)) / (t1 - t0) : 0.f;
        c.AddKey(CurveKey{times[i], f(times[i]), slope, slope, false});
    }
    return c;
}

}  // namespace

Curve DunkTravelCurve(const Dunk& row, float runUp) {
    const DunkTiming T = DunkTimingOf(row);
    const std::vector<Vec3> offsets = OffsetsOf(row);
    auto forward = [&](float t) { return AnimationPos::KeyOffset(row.touchFrame, offsets, T.len, t).z; };
    // The pace falls linearly from the entry to the push-off, and to nothing at the top; the
    // push-off pace is what makes a typical run-up (from the area's edge) start at the entry
    // pace: the long dunks brake over their strides, the quick ones hardly.
    const float tk = T.takeoff, up = T.top - T.takeoff;
    const float share = Mathf::Clamp((runUp / kEntrySpeed - tk * 0.5f) / (tk * 0.5f + up * 0.5f), 0.3f, 1.f);
    const float push = kEntrySpeed * share;
    auto distance = [&](float t) {
        if (t <= tk) return kEntrySpeed * t + (push - kEntrySpeed) * t * t / (2.f * tk);
        const float u = std::min(t, T.top) - tk;
        return (kEntrySpeed + push) * 0.5f * tk + push * (u - u * u / (2.f * up));
    };
    const float atTop = distance(T.top), fwdTop = forward(T.top);
    auto value = [&](float t) {
        if (t <= T.top) return distance(t);
        const float drift = kDrift * Smooth((t - T.top) / (T.len - T.top));
        // Past the top the game adds the forward offset (up to the last key) to the curve.
        const float offset = t <= T.land ? forward(t) : 0.f;
        return atTop + drift + kModelScale * (fwdTop - offset);
    };
    return Sampled(value, T.len);
}

DunkTravel BuildDunkTravel(const Csv& csv) {
    // A typical run-up: from the dunk area's inner edge to the aim point 6 short of the basket.
    float runUp = 80.f;
    if (!csv.GlobalTable().Empty() && csv.GlobalTable().Rows().front().dunkAreaNum.size() >= 2)
        runUp = HelpUtil::defPlayerPos.z - HelpUtil::radius -
                static_cast<float>(csv.GlobalTable().Rows().front().dunkAreaNum[1]);
    DunkTravel out;
    std::array<std::vector<Curve>*, 4> groups = {&out.threeArry, &out.fiveArry, &out.threeGirlArry,
                                                 &out.fiveGirlArry};
    for (int id : csv.KeysOfDunk()) {
        const Dunk* row = csv.GetDunk(id);
        int g = 0, i = 0;
        if (!row || row->touchFrame.empty() || !AnimationPos::CurveSlot(id - 1, &g, &i)) continue;
        std::vector<Curve>& list = *groups[static_cast<size_t>(g - 1)];
        if (static_cast<int>(list.size()) <= i) list.resize(static_cast<size_t>(i) + 1);
        list[static_cast<size_t>(i)] = DunkTravelCurve(*row, runUp);
    }
    return out;
}

ShotTravel BuildShotTravel() {
    // Per set (the role's shot style): the sideways slide of a turn and the slide back of a turn
    // and of a fade turning back, in model units. Set 1 fades furthest, set 2 least.
    struct Set {
        float side, back, fade;
    };
    constexpr std::array<Set, 4> kSets = {
        {{1.2f, 1.5f, 2.2f}, {1.6f, 2.0f, 2.8f}, {0.8f, 1.1f, 1.6f}, {1.4f, 1.8f, 2.5f}}};
    // Still through the gather, sliding from the jump (0.45 s) to the landing (1.55 s).
    auto slide = [](float t) { return Smooth((t - 0.45f) / 1.1f); };
    auto make = [&](float amount) { return Sampled([&](float t) { return amount * slide(t); }, 2.f); };
    ShotTravel out;
    for (const Set& s : kSets) {
        // A turn to the right: he was running across, left of the basket line; he carries on to
        // his new left and back. A left turn mirrors it; a fade turning back goes straight back.
        out.ArryX.push_back(make(-s.side));
        out.ArryZ.push_back(make(-s.back));
        out.ArryX.push_back(make(s.side));
        out.ArryZ.push_back(make(-s.back));
        out.ArryX.push_back(make(0.f));
        out.ArryZ.push_back(make(-s.fade));
    }
    return out;
}

void ApplyPlacementCurves(AnimationPos& dunks, ShotAnimationPos& shots, const Csv& csv) {
    DunkTravel d = BuildDunkTravel(csv);
    dunks.threeArry = std::move(d.threeArry);
    dunks.fiveArry = std::move(d.fiveArry);
    dunks.threeGirlArry = std::move(d.threeGirlArry);
    dunks.fiveGirlArry = std::move(d.fiveGirlArry);
    ShotTravel s = BuildShotTravel();
    shots.ArryX = std::move(s.ArryX);
    shots.ArryZ = std::move(s.ArryZ);
}

}  // namespace rr
