// Type questions of types the engine's registry does not know: answered by a throw, and the same on
// every later asking (the answer is kept per pair of types).
#include <gtest/gtest.h>

#include "sdk/core/container/TypeKey.h"

namespace
{

using tarvel::TypeKey;

struct Left
{
    virtual ~Left() = default;
    int left = 1;
};
struct Right
{
    virtual ~Right() = default;
    int right = 2;
};
struct Both : Left, Right
{
};
struct Shared
{
    virtual ~Shared() = default;
    int shared = 3;
};
struct ViaA : virtual Shared
{
    int a = 4;
};
struct ViaB : virtual Shared
{
    int b = 5;
};
struct Diamond : ViaA, ViaB
{
};
struct PastViaA : ViaA
{
    int extra[7] = {};
};

TEST(TypeKeyTest, AssignabilityIsAnsweredAlikeEveryTime)
{
    struct Case
    {
        const char* name;
        TypeKey from;
        TypeKey to;
        bool assignable;
    };
    const Case cases[] = {
        {"same type", TypeKey::Of<Both>(), TypeKey::Of<Both>(), true},
        {"first base", TypeKey::Of<Both>(), TypeKey::Of<Left>(), true},
        {"second base", TypeKey::Of<Both>(), TypeKey::Of<Right>(), true},
        {"base to derived", TypeKey::Of<Left>(), TypeKey::Of<Both>(), false},
        {"unrelated", TypeKey::Of<Left>(), TypeKey::Of<Right>(), false},
        {"virtual base", TypeKey::Of<Diamond>(), TypeKey::Of<Shared>(), true},
    };
    for (int round = 0; round < 2; ++round)
    {
        for (const Case& c : cases)
        {
            EXPECT_EQ(c.from.IsAssignableTo(c.to), c.assignable) << c.name << ", round " << round;
        }
    }
}

TEST(TypeKeyTest, UpCastFindsEachObjectsBaseAndRefusesUnrelatedTypesAfterTheFirstAnswer)
{
    Both both;
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ(TypeKey::Of<Both>().UpCast(&both, TypeKey::Of<Right>()), static_cast<Right*>(&both));
        EXPECT_EQ(TypeKey::Of<Left>().UpCast(static_cast<Left*>(&both), TypeKey::Of<Right>()), nullptr);
    }

    // A virtual base lies at a place of its own in each most-derived type: a kept offset would be wrong for
    // the second object.
    Diamond diamond;
    PastViaA past;
    EXPECT_EQ(TypeKey::Of<ViaA>().UpCast(static_cast<ViaA*>(&diamond), TypeKey::Of<Shared>()),
              static_cast<Shared*>(&diamond));
    EXPECT_EQ(TypeKey::Of<ViaA>().UpCast(static_cast<ViaA*>(&past), TypeKey::Of<Shared>()),
              static_cast<Shared*>(&past));
}

}  // namespace
