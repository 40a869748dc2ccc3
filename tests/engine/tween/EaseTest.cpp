/*
 * Pins the easing functions to known values, then checks the end points and the name lookup across
 * the enum, and last the overload that takes a curve in place of an ease. The tests call Ease
 * directly, with no world, frames or shared state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

namespace
{

TEST(EaseTest, KeyPointsMatchTheStandardCurves)
{
    struct Case
    {
        EaseType ease;
        float t;
        float expected;
    };
    using E = EaseType;
    // InOut eases squeeze the In half into t < 0.5, so InOutQuad at 0.25 is InQuad(0.5) / 2 =
    // 0.125. InOutBack breaks that pattern, because its overshoot is larger than InBack's.
    // OutBounce has two rows to reach two arcs: at 0.2 the first one gives 7.5625 x 0.04 = 0.3025.
    const Case cases[] = {
        {E::Linear, 0.3f, 0.3f},
        {E::InSine, 0.5f, 0.2928932f},
        {E::OutSine, 0.5f, 0.7071068f},
        {E::InOutSine, 0.25f, 0.1464466f},
        {E::InQuad, 0.5f, 0.25f},
        {E::OutQuad, 0.5f, 0.75f},
        {E::InOutQuad, 0.25f, 0.125f},
        {E::InOutQuad, 0.75f, 0.875f},
        {E::InCubic, 0.5f, 0.125f},
        {E::OutCubic, 0.5f, 0.875f},
        {E::InOutCubic, 0.25f, 0.0625f},
        {E::InQuart, 0.5f, 0.0625f},
        {E::OutQuart, 0.5f, 0.9375f},
        {E::InOutQuart, 0.75f, 0.96875f},
        {E::InQuint, 0.5f, 0.03125f},
        {E::OutQuint, 0.5f, 0.96875f},
        {E::InOutQuint, 0.25f, 0.015625f},
        {E::InExpo, 0.5f, 0.03125f},
        {E::OutExpo, 0.5f, 0.96875f},
        {E::InOutExpo, 0.25f, 0.015625f},
        {E::InCirc, 0.5f, 0.1339746f},
        {E::OutCirc, 0.5f, 0.8660254f},
        {E::InOutCirc, 0.25f, 0.0669873f},
        {E::InBack, 0.5f, -0.0876975f},
        {E::OutBack, 0.5f, 1.0876975f},
        {E::InOutBack, 0.25f, -0.0996818f},
        {E::InElastic, 0.5f, -0.015625f},
        {E::OutElastic, 0.5f, 1.015625f},
        {E::InOutElastic, 0.25f, 0.0119687f},
        {E::InBounce, 0.5f, 0.234375f},
        {E::OutBounce, 0.5f, 0.765625f},
        {E::OutBounce, 0.2f, 0.3025f},
        {E::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Ease::Evaluate(c.ease, c.t), c.expected, 2e-6f) << Ease::Name(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneAndNamesReadBack)
{
    // Relies on the enumerators running from 0 without gaps; one added after InOutBounce is not
    // visited.
    for (int i = 0; i <= static_cast<int>(EaseType::InOutBounce); ++i)
    {
        const auto ease = static_cast<EaseType>(i);
        // The plain exponential 2^(10(t - 1)) is about 0.00098 at t = 0, far outside this
        // tolerance, so such curves need exact ends.
        EXPECT_NEAR(Ease::Evaluate(ease, 0.0f), 0.0f, 1e-6f) << Ease::Name(ease);
        EXPECT_NEAR(Ease::Evaluate(ease, 1.0f), 1.0f, 1e-6f) << Ease::Name(ease);
        EXPECT_EQ(Ease::FromName(Ease::Name(ease)), ease);
    }
    EXPECT_EQ(Ease::FromName("outback"), EaseType::OutBack);
    EXPECT_FALSE(Ease::FromName("OutWobble"));
    EXPECT_NEAR(Ease::Evaluate(EaseType::OutBack, 0.5f, 0.0f), 0.875f, 1e-6f);  // no overshoot: out-cubic
}

TEST(EaseTest, ADesignerCurveIsReadOverItsOwnTimeRange)
{
    // Progress is scaled by the curve's length: 0.5 reads the key time 1 s, giving 0.5, where an
    // unscaled read would give 0.25.
    const AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 1);  // keys at 0 and 2 s
    EXPECT_NEAR(Ease::Evaluate(curve, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(Ease::Evaluate(curve, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Ease::Evaluate(AnimationCurve(), 0.3f), 0.3f, 1e-6f);  // no keys: linear
}

}  // namespace
