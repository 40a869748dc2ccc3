/*
 * Checks the transform hierarchy: world poses derived from parents, the values cached for them,
 * reparenting, Euler angles, child lookup and order, and the effect of an inactive parent. Several
 * tests read a value first to fill a cache, then change something at or above the transform and
 * compare the next read with a result worked out afresh. Comparisons are bit-exact or exact where
 * two ways of computing must agree, and within a tolerance where rounding is expected.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/CoreFixture.h"

using namespace engine;

namespace
{

// The tolerance is absolute and applies to each component on its own, so callers working with
// larger numbers, such as angles in degrees, pass a wider one.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Bit for bit: a zero's sign too.
void ExpectSameBits(const Vector3& actual, const Vector3& expected)
{
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.x), std::bit_cast<uint32_t>(expected.x)) << actual.x;
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.y), std::bit_cast<uint32_t>(expected.y)) << actual.y;
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.z), std::bit_cast<uint32_t>(expected.z)) << actual.z;
}

class TransformTest : public coretest::CoreFixture
{
protected:
    Transform& Make(const char* name, Transform* parent = nullptr)
    {
        return GameObject::Create(name, parent)->GetTransform();
    }

    // Root > Mid > Leaf, and Other apart: the chain that the change tables work on.
    struct Chain
    {
        // These are references, so copying a Chain or unpacking it with a structured binding still
        // reaches the live transforms.
        Transform& root;
        Transform& mid;
        Transform& leaf;
        Transform& other;
    };
    Chain MakeChain()
    {
        Transform& root = Make("Root");
        Transform& mid = Make("Mid", &root);
        return {root, mid, Make("Leaf", &mid), Make("Other")};
    }
};

TEST_F(TransformTest, WorldPoseFollowsTheParentAndCachesAreInvalidatedDownTheTree)
{
    Transform& root = Make("Root");
    Transform& mid = Make("Mid", &root);
    Transform& leaf = Make("Leaf", &mid);
    mid.SetLocalPosition({0, 0, 2});
    leaf.SetLocalPosition({1, 0, 0});
    ExpectNear(leaf.Position(), {1, 0, 2});
    // Taken after the position was read, so a later rise can only come from the changes made to
    // the root.
    const uint64_t version = leaf.Version();

    root.SetLocalRotation(Quaternion::Euler(0, 90, 0));  // yaw: +Z turns to +X
    root.SetLocalScale({2, 2, 2});
    // The leaf itself was not touched: a change two levels up has to raise its version.
    EXPECT_GT(leaf.Version(), version);
    // Mid's offset (0, 0, 2) doubles to (0, 0, 4) and turns to (4, 0, 0). The leaf's (1, 0, 0)
    // doubles to (2, 0, 0) and turns to (0, 0, -2), and the sum is (4, 0, -2).
    ExpectNear(leaf.Position(), {4, 0, -2});
    ExpectNear(leaf.Forward(), {1, 0, 0});
    ExpectNear(leaf.LossyScale(), {2, 2, 2});
    ExpectNear(leaf.InverseTransformPoint(leaf.Position()), {0, 0, 0});
    // The leaf's local position, taken through its parent, must give the leaf's world position.
    ExpectNear(mid.TransformPoint({1, 0, 0}), leaf.Position());
}

// The world-to-local inverse is kept between reads: every change above a transform, or a new parent, must
// give exactly the inverse of the current world matrix, never the one read before.
TEST_F(TransformTest, TheKeptInverseFollowsEveryChangeAboveIt)
{
    struct Case
    {
        const char* change;
        void (*apply)(Transform& root, Transform& mid, Transform& other);
    };
    const Case cases[] = {
        {"root moves",
         [](Transform& root, Transform&, Transform&)
         {
             root.SetLocalPosition({3, -1, 7});
         }},
        {"root turns",
         [](Transform& root, Transform&, Transform&)
         {
             root.SetLocalRotation(Quaternion::Euler(10, 70, -5));
         }},
        {"root scales",
         [](Transform& root, Transform&, Transform&)
         {
             root.SetLocalScale({2, 0.5f, 3});
         }},
        {"mid moves",
         [](Transform&, Transform& mid, Transform&)
         {
             mid.SetPosition({-4, 2, 1});
         }},
        {"mid changes parent",
         [](Transform&, Transform& mid, Transform& other)
         {
             mid.SetParent(&other, false);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.change);
        // Each case builds its own chain, so one case's change does not affect the next.
        auto [root, mid, leaf, other] = MakeChain();
        root.SetLocalRotation(Quaternion::Euler(0, 30, 0));
        mid.SetLocalPosition({0, 0, 2});
        other.SetLocalPosition({5, 5, 5});
        leaf.SetPosition({1, 1, 1});  // fills mid's kept inverse
        (void)mid.InverseTransformPoint({0, 0, 0});
        // The inverse has just been read, so a change that failed to mark it stale would leave the
        // old one in use below.
        c.apply(root, mid, other);
        const Vector3 target{2, -3, 4};
        // Inverts the current world matrix directly, which gives a reference that does not depend
        // on the kept inverse. The components are then compared with no tolerance.
        const Vector3 expected = mid.LocalToWorldMatrix().Inverse().MultiplyPoint3x4(target);
        const Vector3 got = mid.InverseTransformPoint(target);
        EXPECT_EQ(got.x, expected.x);
        EXPECT_EQ(got.y, expected.y);
        EXPECT_EQ(got.z, expected.z);
        // Placing the leaf in world space goes through mid's inverse, so a stale one would put it
        // elsewhere. The round trip back to world space may round, hence the tolerance.
        leaf.SetPosition(target);
        ExpectNear(leaf.Position(), target);
    }
}

// A moved transform's position is read without making its world matrix; it must be exactly the matrix's
// translation once the matrix is made, whatever moved it, or physics and the state hash would drift.
TEST_F(TransformTest, APositionReadBeforeTheWorldMatrixIsExactlyItsTranslation)
{
    struct Case
    {
        const char* change;
        void (*apply)(Transform& root, Transform& mid, Transform& leaf, Transform& other);
    };
    const Case cases[] = {
        {"leaf moves",
         [](Transform&, Transform&, Transform& leaf, Transform&)
         {
             // Values such as 0.1 and -7.3 have no exact binary form, so arithmetic done in
             // another order can show up in the last bits.
             leaf.SetLocalPosition({0.1f, -7.3f, 1e-3f});
         }},
        {"root turns and scales",
         [](Transform& root, Transform&, Transform&, Transform&)
         {
             root.SetLocalRotation(Quaternion::Euler(13, 71, -29));
             root.SetLocalScale({1.7f, 0.3f, 2.9f});
         }},
        {"mid moves in world space",
         [](Transform&, Transform& mid, Transform&, Transform&)
         {
             mid.SetPosition({-4.25f, 2.5f, 1.125f});
         }},
        {"leaf changes parent keeping its locals",
         [](Transform&, Transform&, Transform& leaf, Transform& other)
         {
             leaf.SetParent(&other, false);
         }},
        {"leaf becomes a root",
         [](Transform&, Transform&, Transform& leaf, Transform&)
         {
             leaf.SetParent(nullptr, false);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.change);
        auto [root, mid, leaf, other] = MakeChain();
        root.SetLocalRotation(Quaternion::Euler(0, 33, 5));
        root.SetLocalPosition({0.7f, 1.3f, -2.1f});
        mid.SetLocalPosition({0.3f, 0, 2.2f});
        mid.SetLocalScale({1.1f, 0.9f, 1.3f});
        other.SetLocalRotation(Quaternion::Euler(-40, 10, 80));
        leaf.SetLocalPosition({1.9f, -0.6f, 0.35f});
        (void)leaf.LocalToWorldMatrix();
        // The leaf's world matrix was made just above, so each change has to invalidate it before
        // the position is read.
        c.apply(root, mid, leaf, other);
        // The position must be read before the matrix is requested. In the other order the matrix
        // would already exist and the shortcut would not be tested.
        const Vector3 read = leaf.Position();
        const Matrix4x4& m = leaf.LocalToWorldMatrix();
        // Column 3 of the matrix holds the translation.
        ExpectSameBits(read, {m(0, 3), m(1, 3), m(2, 3)});
        // Reads again now that the matrix exists: both ways of getting the position must agree to
        // the bit.
        ExpectSameBits(leaf.Position(), read);
    }
}

// The lossy scale is made from part of the product of the inverse world rotation and the world matrix; it
// must equal that product's diagonal exactly (physics rebuilds shapes when it changes), under turned and
// unevenly scaled parents, mirrored ones and a flattened one.
TEST_F(TransformTest, LossyScaleIsExactlyTheDiagonalOfTheWorldMatrixWithTheRotationTakenOut)
{
    struct Case
    {
        const char* what;
        Vector3 rootEuler, rootScale, leafEuler, leafScale;
    };
    // The flattened parent has a Y scale of 0, so the leaf's world matrix has no inverse. The
    // expected scale needs only the inverse of the rotation, which still exists.
    const Case cases[] = {
        {"unturned", {0, 0, 0}, {2, 3, 4}, {0, 0, 0}, {0.5f, 1, 1}},
        {"turned root, even scales", {10, 47, -80}, {1.5f, 1.5f, 1.5f}, {0, 90, 0}, {2, 2, 2}},
        {"turned, uneven and mirrored",
         {33, -12, 71},
         {1.3f, -0.7f, 2.9f},
         {-21, 5, 160},
         {0.9f, 1.7f, -1.1f}},
        {"a flattened parent", {0, 30, 0}, {1, 0, 1}, {15, 0, 0}, {3, 3, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Transform& root = Make("Root");
        Transform& leaf = Make("Leaf", &root);
        root.SetLocalRotation(Quaternion::Euler(c.rootEuler));
        root.SetLocalScale(c.rootScale);
        root.SetLocalPosition({4, -2, 9});
        leaf.SetLocalRotation(Quaternion::Euler(c.leafEuler));
        leaf.SetLocalScale(c.leafScale);
        leaf.SetLocalPosition({-1, 0.5f, 3});
        // Taking the world rotation out of the world matrix leaves the scale on the diagonal, and
        // skew off it when turned parents are scaled unevenly. In the unturned case the diagonal
        // is (2 * 0.5, 3 * 1, 4 * 1) = (1, 3, 4).
        const Matrix4x4 rs =
            Matrix4x4::Rotate(Quaternion::Inverse(leaf.Rotation())) * leaf.LocalToWorldMatrix();
        ExpectSameBits(leaf.LossyScale(), {rs(0, 0), rs(1, 1), rs(2, 2)});
    }
}

TEST_F(TransformTest, ReparentKeepsWorldPoseOrLocalValues)
{
    Transform& a = Make("A");
    a.SetPosition({10, 0, 0});
    a.SetRotation(Quaternion::Euler(0, 90, 0));
    a.SetLocalScale({2, 2, 2});
    Transform& keepWorld = Make("KeepWorld");
    keepWorld.SetPosition({1, 2, 3});
    keepWorld.SetEulerAngles({0, 45, 0});
    Transform& keepLocal = Make("KeepLocal");
    keepLocal.SetPosition({1, 2, 3});

    // Without a second argument the world pose is kept, so the local values are recomputed. Under
    // a parent scaled by 2, the local scale has to become 0.5 for the lossy scale to stay 1.
    keepWorld.SetParent(&a);
    ExpectNear(keepWorld.Position(), {1, 2, 3});
    ExpectNear(keepWorld.EulerAngles(), {0, 45, 0}, 1e-3f);
    ExpectNear(keepWorld.LossyScale(), {1, 1, 1});

    keepLocal.SetParent(&a, false);
    ExpectNear(keepLocal.LocalPosition(), {1, 2, 3});
    // The local values stay and the world position moves: (1, 2, 3) doubles to (2, 4, 6), turns to
    // (6, 4, -2) and shifts by 10 to (16, 4, -2).
    ExpectNear(keepLocal.Position(), a.TransformPoint({1, 2, 3}));

    LogCapture log;
    // KeepWorld is already a child of A, so the call is refused with a log message and A stays a
    // root.
    a.SetParent(&keepWorld);  // a cycle
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_TRUE(log.Contains("cannot become a child"));
}

TEST_F(TransformTest, EulerAnglesApplyZThenXThenYAndReadBackInRange)
{
    Transform& t = Make("T");
    t.SetLocalEulerAngles({-30, 370, -10});
    // Angles read back between 0 and 360: -30 becomes 330, 370 becomes 10 and -10 becomes 350.
    ExpectNear(t.LocalEulerAngles(), {330, 10, 350}, 1e-3f);
    // Z first, then X, then Y: the rotation equals yaw * pitch * roll.
    const Quaternion composed =
        Quaternion::Euler(0, 20, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 40);
    t.SetLocalEulerAngles({30, 20, 40});
    // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1, and
    // its absolute value is compared.
    EXPECT_NEAR(std::abs(Quaternion::Dot(t.LocalRotation(), composed)), 1.0f, 1e-5f);
}

TEST_F(TransformTest, ChildrenByIndexPathAndSiblingOrder)
{
    Transform& root = Make("Root");
    Transform& a = Make("A", &root);
    Transform& b = Make("B", &root);
    Transform& c = Make("C", &b);
    GameObject& hidden = *GameObject::Create("Hidden", &c);
    hidden.SetActive(false);

    // A path lookup also finds inactive objects.
    EXPECT_EQ(root.Find("B/C/Hidden"), &hidden.GetTransform());
    EXPECT_EQ(root.Find("B/Missing"), nullptr);
    EXPECT_EQ(root.Find("C"), nullptr);  // paths start at the direct children
    EXPECT_EQ(root.GetChild(1), &b);
    EXPECT_TRUE(c.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(c));

    b.SetAsFirstSibling();
    EXPECT_EQ(root.Children(), (std::vector<Transform*>{&b, &a}));
    EXPECT_EQ(a.SiblingIndex(), 1);
    // With two children the last index is 1, so 5 ends up there.
    b.SetSiblingIndex(5);  // clamped to the end
    EXPECT_EQ(b.SiblingIndex(), 1);

    LogCapture log;
    EXPECT_EQ(root.GetChild(9), nullptr);
    EXPECT_TRUE(log.Contains("has no child 9"));
}

TEST_F(TransformTest, MovingUnderAnInactiveParentDisablesTheSubtree)
{
    Transform& off = Make("Off");
    off.GetGameObject().SetActive(false);
    Transform& mover = Make("Mover");
    auto* c = mover.GetGameObject().AddComponent<coretest::RecordingComponent>("mover");
    // The mover's own active flag is not touched: its component goes off because of the parent,
    // and comes back once the mover is detached.
    mover.SetParent(&off);
    EXPECT_FALSE(c->IsActiveAndEnabled());
    mover.SetParent(nullptr);
    EXPECT_TRUE(c->IsActiveAndEnabled());
    EXPECT_EQ(coretest::RecordingComponent::Entries("OnDisable").size(), 1u);
    // One OnEnable comes from adding the component and the other from leaving the inactive parent.
    EXPECT_EQ(coretest::RecordingComponent::Entries("OnEnable").size(), 2u);
}

}  // namespace
