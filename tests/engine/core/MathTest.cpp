// The math rules the game relies on.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/LocalClock.h"
#include "engine/core/Random.h"
#include "engine/math/Curve.h"
#include "engine/math/Mat4.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/scene/Transform.h"

namespace rr {
namespace {

TEST(Math, LerpClampsAndTinyVectorsNormaliseToZero) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
    EXPECT_EQ(Vec3::Lerp({0, 0, 0}, {2, 2, 2}, 3), Vec3(2, 2, 2));
    EXPECT_EQ(Vec3(1e-6f, 0, 0).Normalized(), Vec3());
    EXPECT_NEAR(Vec3(3, 0, 4).Normalized().z, 0.8f, 1e-6);
    EXPECT_EQ(Mathf::TruncToInt(-2.7f), -2);
    EXPECT_EQ(Mathf::TruncToInt(2.7f), 2);
}

TEST(Math, QuaternionsRotateLookAndRoundTripEuler) {
    Quat q = Quat::Euler(0, 90, 0);
    Vec3 f = q * Vec3::Forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    EXPECT_EQ(Quat::LookRotation(Vec3()), Quat::Identity());
    Vec3 dir = Quat::LookRotation({1, 0, 1}) * Vec3::Forward();
    EXPECT_NEAR(dir.x, 0.7071f, 1e-4);
    for (Vec3 e : {Vec3{10, 20, 30}, Vec3{350, 45, 5}, Vec3{30, 200, 100}}) {
        Vec3 back = Quat::Euler(e).EulerAngles();
        Quat a = Quat::Euler(e), b = Quat::Euler(back);
        EXPECT_LT(Quat::Angle(a, b), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    Quat s = Quat::Slerp(Quat::Identity(), Quat::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(s.EulerAngles().y, 45, 1e-3);
}

TEST(Math, CurvesAreSmoothAndClampedOutsideTheirKeys) {
    Curve c{{0, 0}, {1, 10}, {2, 0}};
    EXPECT_FLOAT_EQ(c.Evaluate(-5), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(9), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 10);
    EXPECT_GT(c.Evaluate(0.5f), 4);
    EXPECT_LT(c.Evaluate(0.5f), 10);
    Curve lin = Curve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(lin.Evaluate(0.5f), 1);
}

// A curve cleared and built again (kept to reuse its room) is the curve built fresh: no key or
// tangent of the old one is left.
TEST(Math, AClearedCurveBuiltAgainIsTheFreshCurve) {
    Curve reused{{0, 5}, {0.3f, -2}, {0.7f, 8}, {1, 1}};
    reused.Clear();
    EXPECT_TRUE(reused.Empty());
    Curve fresh;
    for (auto [t, v] : {std::pair{0.f, 0.f}, {0.5f, 3.f}, {1.f, 0.f}}) {
        reused.AddKey(t, v);
        fresh.AddKey(t, v);
    }
    ASSERT_EQ(reused.Keys().size(), 3u);
    for (float u = -0.25f; u <= 1.25f; u += 0.125f) EXPECT_EQ(reused.Evaluate(u), fresh.Evaluate(u)) << u;
}

TEST(Math, RandomRangesAndSeedsReplay) {
    Random::Seed(42);
    std::vector<int> a;
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7) << "the maximum is excluded for ints";
        a.push_back(v);
        float f = Random::Range(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LE(f, 2.f);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::Seed(42);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(Random::Range(3, 7), a[i]);
        Random::Range(1.f, 2.f);
    }
}

TEST(Math, LocalTicksCountFromYearOne) {
    EXPECT_EQ(LocalClock::FromDate(1, 1, 1), 0);
    // 2000-01-01 is a well-known tick count: 630822816000000000.
    EXPECT_EQ(LocalClock::FromDate(2000, 1, 1), 630822816000000000LL);
    auto d = LocalClock::ToDate(LocalClock::FromDate(2026, 12, 23, 21, 5, 9));
    EXPECT_EQ(d.year, 2026);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 23);
    EXPECT_EQ(d.hour, 21);
    EXPECT_EQ(d.minute, 5);
    EXPECT_EQ(d.second, 9);
    EXPECT_EQ(LocalClock::DayOfWeek(LocalClock::FromDate(2026, 12, 23)), 3);  // a Wednesday
    LocalClock::Set(123);
    LocalClock::Advance(7);
    EXPECT_EQ(LocalClock::NowTicks(), 130);
    LocalClock::Clear();
    EXPECT_GT(LocalClock::NowTicks(), LocalClock::FromDate(2020, 1, 1));
}

TEST(Math, TransformsComposeThroughParents) {
    Transform parent(nullptr), child(nullptr);
    child.SetParent(&parent, false);
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Quat::Euler(0, 90, 0));
    child.SetLocalPosition({0, 0, 5});
    Vec3 p = child.position();
    EXPECT_NEAR(p.x, 15, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    child.SetPosition({0, 0, 0});
    EXPECT_NEAR(child.position().x, 0, 1e-4);
    Vec3 world = child.position();
    child.SetParent(nullptr, true);
    EXPECT_NEAR((child.position() - world).Magnitude(), 0, 1e-4);
}

// Transforms compose their world matrices with MulAffine: any bit it gets wrong (a sign of zero
// included) would move a hash between builds that do and do not take that path.
TEST(Math, AffineProductsHaveTheBitsOfTheFullProduct) {
    Random::Seed(3);
    auto pick = [](int i) {
        switch (i % 5) {
            case 0:
                return 0.f;
            case 1:
                return -0.f;
            case 2:
                return Random::Range(-2.f, 2.f);
            case 3:
                return -Random::Range(0.f, 1e-3f);
            default:
                return Random::Range(-500.f, 500.f);
        }
    };
    for (int n = 0; n < 2000; ++n) {
        Mat4 a, b;
        for (int k = 0; k < 16; ++k) {
            if (k % 4 == 3) continue;  // the bottom row stays 0 0 0 1
            a.m[k] = pick(n + k * 7);
            b.m[k] = pick(n * 3 + k);
        }
        if (n % 3 == 0)
            b = Mat4::TRS({pick(n), pick(n + 1), 0.f}, Quat::Euler(0, pick(n + 2) * 90.f, 0), {1, 1, 1});
        const Mat4 full = a * b, fast = Mat4::MulAffine(a, b);
        ASSERT_EQ(std::memcmp(full.m, fast.m, sizeof full.m), 0) << "case " << n;
    }
}

// A world value read while the matrices are stale is worked out (and kept) without them: it must
// have the bits of the one read after the matrices are built, whoever in the chain moved since.
TEST(Math, AWorldValueReadBeforeTheMatricesHasTheirBits) {
    struct Chain {
        Transform grand{nullptr}, parent{nullptr}, child{nullptr};
        Chain() {
            parent.SetParent(&grand, false);
            child.SetParent(&parent, false);
        }
    } lazy, built;
    Random::Seed(11);
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (int n = 0; n < 600; ++n) {
        const int who = Random::Range(0, 4);  // 3: nobody moves, the kept values are read again
        const Vec3 p{Random::Range(-50.f, 50.f), Random::Range(-5.f, 5.f), Random::Range(-50.f, 50.f)};
        const Quat q = Quat::Euler(Random::Range(-30.f, 30.f), Random::Range(-180.f, 180.f), 0.f);
        const Vec3 s{Random::Range(0.5f, 2.f), 1.f, 1.f};
        for (Chain* c : {&lazy, &built}) {
            Transform* t = who == 0 ? &c->grand : who == 1 ? &c->parent : who == 2 ? &c->child : nullptr;
            if (!t) continue;
            t->SetLocalPositionAndRotation(p, q);
            if (n % 7 == 0) t->SetLocalScale(s);
        }
        // Now and then the parent alone is brought up to date first: the child's own move is
        // then worked out from its parent's kept values.
        if (n % 3 == 0) {
            lazy.parent.localToWorldMatrix();
            built.parent.localToWorldMatrix();
        }
        built.child.localToWorldMatrix();
        ASSERT_TRUE(same(lazy.child.position(), built.child.position())) << "step " << n;
        ASSERT_TRUE(same(lazy.child.rotation(), built.child.rotation())) << "step " << n;
        ASSERT_TRUE(same(lazy.child.lossyScale(), built.child.lossyScale())) << "step " << n;
    }
}

TEST(Math, AMovedTransformIsInvertedAfresh) {
    Transform parent(nullptr), child(nullptr);
    child.SetParent(&parent, false);
    parent.SetLocalPosition({10, 0, 0});
    child.SetPosition({0, 0, 0});
    EXPECT_NEAR(child.localPosition().x, -10, 1e-4);
    parent.SetLocalRotation(Quat::Euler(0, 90, 0));
    parent.SetLocalPosition({0, 5, 0});
    child.SetPosition({0, 0, 0});
    EXPECT_NEAR((child.position() - Vec3{0, 0, 0}).Magnitude(), 0, 1e-4) << "the old inverse was kept";
    EXPECT_NEAR((parent.InverseTransformPoint({0, 5, 3}) - Vec3{-3, 0, 0}).Magnitude(), 0, 1e-4);
}

}  // namespace
}  // namespace rr
