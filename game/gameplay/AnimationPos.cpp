#include "game/gameplay/AnimationPos.h"

#include "engine/core/Log.h"
#include "game/data/CsvRecords.h"
#include "game/data/CsvUtils.h"

namespace rr {
namespace {
// The clips and key frames count 30 frames a second.
constexpr float kFps = 30.f;
// The model's scale on the court: the offsets are in model units.
constexpr float kModelScale = 3.f;
// Where the body is held after the last key frame, until the dunk ends.
constexpr float kLandingHeight = 0.5f;
}  // namespace

void AnimationPos::Awake() { Instance.Set(this); }

bool AnimationPos::CurveSlot(int n, int* group, int* index) {
    if (n < 0) return false;
    int g = 4, i = n - 18;
    if (n <= 5) {
        g = 1, i = n;
    } else if (n <= 15) {
        g = 2, i = n - 6;
    } else if (n <= 17) {
        g = 3, i = n - 16;
    }
    if (group) *group = g;
    if (index) *index = i;
    return true;
}

const char* AnimationPos::GroupName(int group) {
    switch (group) {
        case 1:
            return "threeArry";
        case 2:
            return "fiveArry";
        case 3:
            return "threeGirlArry";
        case 4:
            return "fiveGirlArry";
        default:
            return "none";
    }
}

const std::vector<Curve>* AnimationPos::Group(int group) const {
    switch (group) {
        case 1:
            return &threeArry;
        case 2:
            return &fiveArry;
        case 3:
            return &threeGirlArry;
        case 4:
            return &fiveGirlArry;
        default:
            return nullptr;
    }
}

const std::vector<float>* AnimationPos::Distances(int group) const {
    switch (group) {
        case 1:
            return &threeDis;
        case 2:
            return &fiveDis;
        case 3:
            return &threeGirlDis;
        case 4:
            return &fiveGirlDis;
        default:
            return nullptr;
    }
}

void AnimationPos::Init() {
    struct G {
        const std::vector<Curve>* curves;
        std::vector<float>* dis;
        int firstId;
    };
    for (const G& g : {G{&threeArry, &threeDis, 1}, G{&fiveArry, &fiveDis, 7},
                       G{&threeGirlArry, &threeGirlDis, 17}, G{&fiveGirlArry, &fiveGirlDis, 19}}) {
        g.dis->assign(g.curves->size(), 0.f);
        for (size_t i = 0; i < g.curves->size(); ++i) {
            const Curve& c = (*g.curves)[i];
            const int id = g.firstId + static_cast<int>(i);
            if (const Dunk* row = CsvUtils::GetDunk(id)) {
                (*g.dis)[i] = c.Evaluate(static_cast<float>(row->dunkActFrame) / kFps);
            } else {
                // A curve for a dunk no role can play: its length is its own end.
                (*g.dis)[i] = c.Evaluate(c.EndTime());
            }
        }
    }
}

bool AnimationPos::InitDunk(int dunkId) {
    const Dunk* row = CsvUtils::GetDunk(dunkId);
    if (!row) {
        Log::Error("dunk placement: no Dunk row ", dunkId);
        return false;
    }
    dunkLen = static_cast<float>(row->dunkActFrame) / kFps;
    touchPoint = row->touchFrame;
    touchOffset.resize(touchPoint.size());
    for (size_t k = 0; k < touchPoint.size(); ++k) {
        // The start-up check makes every row give one pair per key frame.
        const bool pair = k < row->offsetNum.size() && row->offsetNum[k].size() >= 2;
        touchOffset[k] = pair ? Vec3{0, static_cast<float>(row->offsetNum[k][0]) / 100.f,
                                     static_cast<float>(row->offsetNum[k][1]) / 100.f}
                              : Vec3{};
    }
    return true;
}

const Curve* AnimationPos::GetCurve(int n) {
    int g = 0, i = 0;
    if (!CurveSlot(n, &g, &i)) return nullptr;
    num = i;
    type = g;
    const std::vector<Curve>* curves = Group(g);
    return i < static_cast<int>(curves->size()) ? &(*curves)[static_cast<size_t>(i)] : nullptr;
}

float AnimationPos::GetDis(int n) const {
    int g = 0, i = 0;
    if (!CurveSlot(n, &g, &i)) return 0.f;
    const std::vector<float>* dis = Distances(g);
    return i < static_cast<int>(dis->size()) ? (*dis)[static_cast<size_t>(i)] : 0.f;
}

void AnimationPos::SetScaleAndDir(int n, float progress, const Vec3& start, const Vec3& aim) {
    const Curve* c = GetCurve(n);
    const float d = GetDis(n);
    stPos = start;
    aimPos = aim;
    speedDir = (aim - start).Normalized();
    if (!c || d <= 0.f) {
        Log::Error("dunk placement: no travel curve ", n, " (", GroupName(type), "[", num, "])");
        ratio = 1.f;
        lenX = aim.x - start.x;
        lenZ = aim.z - start.z;
        fakeX = aim.x;
        fakeZ = aim.z;
        return;
    }
    ratio = c->Evaluate(progress) / d;
    if (ratio <= 0.f) {
        // The content check refuses such a curve; here it would be a run-up of infinite length.
        Log::Error("dunk placement: travel curve ", n, " has not moved by its highest point");
        ratio = 1.f;
    }
    lenX = (aim.x - start.x) / ratio;
    lenZ = (aim.z - start.z) / ratio;
    const float top = touchPoint.empty() ? progress : static_cast<float>(touchPoint[0]) / kFps;
    const float atTop = c->Evaluate(top);
    fakeX = aim.x - atTop * speedDir.x;
    fakeZ = aim.z - atTop * speedDir.z;
}

Vec3 AnimationPos::KeyOffset(const std::vector<int>& keys, const std::vector<Vec3>& offsets, float len,
                             float t) {
    // Read as the continuous line it draws: a walk that took the last key's offset at the exact
    // instant of a key frame would throw the body for one frame (at the start of every dunk, and
    // at the top whenever the clock lands on it).
    if (t <= 0.f) return {};
    float preT = 0.f;
    Vec3 pre{};
    for (size_t k = 0; k <= keys.size(); ++k) {
        const bool key = k < keys.size();
        const float f = key ? static_cast<float>(keys[k]) / kFps : len;
        const Vec3 o = key && k < offsets.size() ? offsets[k] : Vec3{};
        if (t <= f && preT < t) return pre + (o - pre) * ((t - preT) / (f - preT));
        pre = o;
        preT = f;
    }
    return offsets.empty() ? Vec3{} : offsets.back();
}

Vec3 AnimationPos::GetDunkPos(int n, float t) {
    const Curve* c = GetCurve(n);
    if (!c || touchPoint.empty()) return pos;
    const float d = GetDis(n);
    const float a = c->Evaluate(t);
    offsetPos = KeyOffset(touchPoint, touchOffset, dunkLen, t);
    const float h = static_cast<float>(touchPoint.front()) / kFps;
    const float e = static_cast<float>(touchPoint.back()) / kFps;
    const float s = kModelScale;
    if (t < h) {
        const float k = d > 0.f ? a / d : 1.f;
        pos = {stPos.x + k * lenX + s * offsetPos.z * speedDir.x, s * offsetPos.y,
               stPos.z + k * lenZ + s * offsetPos.z * speedDir.z};
    } else if (t <= e) {
        // The key offsets have no sideways part: past the top the forward offset moves z only.
        pos = {fakeX + a * speedDir.x + s * offsetPos.x * speedDir.x, s * offsetPos.y,
               fakeZ + a * speedDir.z + s * offsetPos.z * speedDir.z};
    } else {
        pos = {fakeX + a * speedDir.x, kLandingHeight, fakeZ + a * speedDir.z};
    }
    return pos;
}

}  // namespace rr
