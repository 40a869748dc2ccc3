/*
 * Checks evaluation of keyframe curves and the editing of their key list. Evaluation is a table of
 * curves, times and expected values covering Hermite interpolation, clamping outside the keys, and
 * stepped segments. The editing tests run in sequence on one curve, so each index they use depends
 * on the operations before it. The last tests cover the tangents given to new keys and to the
 * preset curves.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

namespace engine
{
namespace
{

// As a tangent, infinity marks a stepped segment that holds its left value until the next key.
constexpr float kInf = std::numeric_limits<float>::infinity();

struct EvalCase
{
    std::string name;
    AnimationCurve curve;
    float t;
    float expected;
};

TEST(AnimationCurveTest, EvaluatesHermiteClampedOutsideTheKeys)
{
    // Keys given only time and value have flat tangents, so halfway between 0.3 and 1 the curve is
    // exactly midway, at -0.5.
    const AnimationCurve road{{-1, 0}, {-0.3f, -1}, {0.3f, -1}, {1, 0}};
    // With flat ends this is 3t² - 2t³: at 0.25 it gives 0.1875 - 0.03125 = 0.15625.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    const AnimationCurve linear = AnimationCurve::Linear(0, 1, 1, 0.3f);
    // Outgoing slope 2 at t = 0, incoming slope -1 at t = 2: tangents scale with the segment length.
    const AnimationCurve tangents{{0, 0, 0, 2}, {2, 1, -1, 0}};
    // One infinite tangent on either side of a segment is enough to step it; the first segment has
    // it at its left key, the second at its right.
    const AnimationCurve stepped{{0, 1, 0, kInf}, {1, 5}, {2, 7, kInf, 0}};

    const EvalCase cases[] = {
        {"empty", AnimationCurve(), 0.5f, 0},
        {"single key", AnimationCurve{{2, 4}}, -10, 4},
        {"single key", AnimationCurve{{2, 4}}, 10, 4},
        {"ease midpoint", ease, 0.5f, 0.5f},
        {"ease quarter", ease, 0.25f, 0.15625f},
        {"ease before", ease, -3, 0},
        {"ease after", ease, 3, 1},
        {"road centre", road, 0, -1},
        {"road left end", road, -1, 0},
        {"road right end", road, 1, 0},
        {"road beyond left", road, -2, 0},
        {"road beyond right", road, 5, 0},
        {"road inner key", road, 0.3f, -1},
        {"road shoulder midpoint", road, 0.65f, -0.5f},
        {"linear midpoint", linear, 0.5f, 0.65f},
        {"linear quarter", linear, 0.25f, 0.825f},
        {"tangents scaled by segment", tangents, 0.5f, 0.8125f},
        {"stepped out tangent", stepped, 0.9f, 1},
        {"stepped reaches next key", stepped, 1, 5},
        {"stepped in tangent", stepped, 1.5f, 5},
        {"negative time clamps", AnimationCurve::Linear(0, 2, 10, 12), -0.5f, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " at t = " << c.t);
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f);
    }
}

TEST(AnimationCurveTest, KeysStaySortedByTime)
{
    AnimationCurve curve{{1, 10}, {0, 0}, {0.5f, 3}};
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[1].time, 0.5f);
    EXPECT_EQ(curve[2].time, 1.0f);

    // The return value is the index at which the key was inserted, or -1 when it was refused.
    EXPECT_EQ(curve.AddKey(Keyframe(0.25f, 1)), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(0.5f, 99)), -1);  // a key is already there
    EXPECT_EQ(curve[2].value, 3.0f);

    // Moved past its neighbours it is re-sorted; onto a taken time it keeps its old time.
    EXPECT_EQ(curve.MoveKey(1, Keyframe(2, 20)), 3);
    EXPECT_EQ(curve.Keys().back(), Keyframe(2, 20));
    // Time 0 is taken, so the key stays at time 2 and index 3, but the new value 7 is still
    // applied.
    EXPECT_EQ(curve.MoveKey(3, Keyframe(0, 7)), 3);
    EXPECT_EQ(curve[3].time, 2.0f);
    EXPECT_EQ(curve[3].value, 7.0f);

    curve.RemoveKey(0);
    EXPECT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve[0].time, 0.5f);
    // Three keys remain, so index 3 is the first invalid one.
    EXPECT_THROW(curve.RemoveKey(3), std::out_of_range);
    EXPECT_THROW(curve.MoveKey(-1, Keyframe()), std::out_of_range);
    EXPECT_THROW(curve[5], std::out_of_range);
}

TEST(AnimationCurveTest, AddKeyByValueKeepsTheShape)
{
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 2);
    // This overload takes no tangents and uses the curve's slope at that time, here 2; flat
    // tangents would bend the straight line.
    ASSERT_EQ(curve.AddKey(0.5f, 1.0f), 1);
    EXPECT_FLOAT_EQ(curve[1].inTangent, 2.0f);
    EXPECT_FLOAT_EQ(curve[1].outTangent, 2.0f);
    for (float t : {0.1f, 0.25f, 0.6f, 0.9f})
    {
        EXPECT_NEAR(curve.Evaluate(t), 2.0f * t, 1e-5f) << "t = " << t;
    }
}

TEST(AnimationCurveTest, Presets)
{
    const AnimationCurve linear = AnimationCurve::Linear(0, 1, 2, 5);
    // Both tangents equal the slope (5 - 1) / (2 - 0) = 2.
    EXPECT_EQ(linear.Keys(), (std::vector<Keyframe>{{0, 1, 2, 2}, {2, 5, 2, 2}}));
    EXPECT_EQ(AnimationCurve::EaseInOut(0, 1, 2, 5).Keys(), (std::vector<Keyframe>{{0, 1}, {2, 5}}));
    EXPECT_EQ(AnimationCurve::Constant(0, 3, 4).Evaluate(1.7f), 4.0f);
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 5).Length(), 1);  // zero-length range gives one key
}

}  // namespace
}  // namespace engine
