/*
 * Plays the same scripted scene twice in fresh worlds, once with StillPairAlgorithm switched on
 * and once off, and requires the same outcome at each step. A Case gives the ground's slope, the
 * walker's start and a list of Moves; Play applies one move, steps the world and writes the
 * callbacks and contact points as a line of text. The two lists of lines are then compared one by
 * one. The tally of repeated results shows that the first run used the shortcut and the second did
 * not, so equal text is not an empty success.
 */
#include "engine/physics/StillPairAlgorithm.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/physics/WorldState.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest
{
namespace
{

using namespace engine;

// A kinematic walker with a trigger box stands on a mesh, its head in a trigger zone; one step of a case is
// what happens to the walker before the world steps.
struct Move
{
    enum class What
    {
        Stay,
        Place,  // to `position`, turned by `degrees` about z
        Disable,
        Enable,
        Slippery,  // the trigger's material changes
        Teleport,  // the body is set to `position`
        Solid,     // the trigger becomes a solid collider
        Trigger,   // and a trigger again
    };
    // The default matters: Still builds its steps from default Moves and relies on them being
    // Stay.
    What what = What::Stay;
    Vector3 position;
    float degrees = 0.0f;
};

struct Case
{
    // Also becomes the test's name in gtest, so it must be unique in the table and free of spaces
    // and punctuation.
    const char* name;
    float slope;    // the ground's rise per metre along x, from y = 0 at x = 0
    Vector3 start;  // the walker's feet
    float degrees;
    std::vector<Move> moves;
    bool touches;  // the walker's trigger enters the ground at some step
};

std::vector<Move> Still(int steps)
{
    return std::vector<Move>(static_cast<size_t>(steps));
}

// Joins two scripts so that a case reads in the order it is played. The left side is taken by
// value and extended, which leaves the caller's list alone.
std::vector<Move> operator+(std::vector<Move> a, const std::vector<Move>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Move> Place(const Vector3& position, float degrees = 0.0f)
{
    return {{Move::What::Place, position, degrees}};
}

// For moves that flip a setting; Play ignores the position and the angle for these.
std::vector<Move> Do(Move::What what)
{
    return {{what, Vector3::Zero(), 0.0f}};
}

std::vector<Move> Walk(const Vector3& from, const Vector3& step, int steps)
{
    std::vector<Move> moves;
    // Starts at 1, so `from` itself is not a step and the last one ends at from + step * steps.
    // Multiplying instead of adding repeatedly keeps rounding from building up. In
    // walkingThenStopping, 20 steps of (0.02, 0, 0.013) end 0.4 and 0.26 away, just where the
    // second walk begins.
    for (int i = 1; i <= steps; ++i)
        moves.push_back({Move::What::Place, from + step * static_cast<float>(i), 0.0f});
    return moves;
}

std::string Hex(float value)
{
    char text[32];
    // Hexadecimal notation loses no digits, so two numbers give the same text only if they are the
    // same float; even 0 and -0 differ. Widening to double for printf is exact.
    std::snprintf(text, sizeof(text), "%a", static_cast<double>(value));
    return text;
}

// Leaves out the fourth float that btVector3 carries, which is not part of the position.
std::string Hex(const btVector3& v)
{
    return Hex(v.x()) + "," + Hex(v.y()) + "," + Hex(v.z());
}

// Every field of every contact point the world holds, ages included.
std::string Manifolds()
{
    std::string text;
    btDispatcher& dispatcher = *PhysicsWorld::Instance().State().World()->getDispatcher();
    // Goes in the dispatcher's own order, so the two plays must also create and drop their
    // manifolds in the same order to match.
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
    {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        // A manifold without points still appears, as "[0]"; the test searches for that text to
        // see whether the walker's pair ended up empty.
        text += "[" + std::to_string(manifold.getNumContacts());
        for (int i = 0; i < manifold.getNumContacts(); ++i)
        {
            const btManifoldPoint& p = manifold.getContactPoint(i);
            text += " {" + Hex(p.m_localPointA) + " " + Hex(p.m_localPointB) + " " +
                    Hex(p.m_positionWorldOnA) + " " + Hex(p.m_positionWorldOnB) + " " +
                    Hex(p.m_normalWorldOnB) + " d" + Hex(p.m_distance1) + " f" + Hex(p.m_combinedFriction) +
                    " r" + Hex(p.m_combinedRestitution) + " i" + Hex(p.m_appliedImpulse) + " t" +
                    std::to_string(p.m_partId1) + "/" + std::to_string(p.m_index1) + " age" +
                    std::to_string(p.m_lifeTime) + "}";
        }
        text += "]";
    }
    return text;
}

// gtest finds this through the argument's namespace and prints the name instead of the struct's
// bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class StillPairAlgorithmTest : public PhysicsFixture, public ::testing::WithParamInterface<Case>
{
protected:
    void TearDown() override
    {
        // The switch is static and Play leaves it as the last run set it. Restoring it here also
        // covers a test that an ASSERT ended early.
        StillPairAlgorithm::SetEnabled(true);
        PhysicsFixture::TearDown();
    }

    // Per step: the callbacks raised and the contact points left.
    static std::vector<std::string> Play(const Case& c, bool repeat, uint64_t& repeats)
    {
        Reset();
        StillPairAlgorithm::SetEnabled(repeat);
        // The tally is shared and keeps counting across plays, so only the difference from here
        // belongs to this one.
        const uint64_t before = StillPairAlgorithm::Tally().repeated;
        MeshPtr mesh = Grid(12, 1.0f, IndexFormat::UInt16);
        // The slope is put into the vertices before MeshObject takes the mesh. With a slope of 0.1
        // the ground stands at y = 0.53 under x = 5.3.
        for (Vector3& v : mesh->vertices)
            v.y = v.x * c.slope;
        GameObject* ground = MeshObject("ground", mesh);
        ground->AddComponent<ContactLog>();
        // A zone round the walker's head: a box against box pair beside the one against the mesh.
        Zone("zone", c.start + Vector3(0.4f, 1.7f, -0.3f), Vector3(2.0f, 1.0f, 2.0f))
            ->AddComponent<ContactLog>();
        GameObject* walker = GameObject::Create("walker");
        walker->GetTransform().SetPositionAndRotation(c.start, Quaternion::Euler(0.0f, 0.0f, c.degrees));
        // Kinematic, so gravity does not move the walker and a Stay step leaves its pose exactly
        // as it was.
        walker->AddComponent<RigidBody>()->SetIsKinematic(true);
        auto* box = walker->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        // Half the box's height of 1.6, which puts its underside at the object's origin; that is
        // why Case can give the start as the walker's feet.
        box->SetCenter(Vector3(0.0f, 0.8f, 0.0f));
        box->SetSize(Vector3(1.2f, 1.6f, 1.2f));
        walker->AddComponent<ContactLog>();

        std::vector<std::string> steps;
        for (const Move& move : c.moves)
        {
            switch (move.what)
            {
                case Move::What::Stay:
                    break;
                case Move::What::Place:
                    walker->GetTransform().SetPositionAndRotation(
                        move.position, Quaternion::Euler(0.0f, 0.0f, move.degrees));
                    break;
                case Move::What::Disable:
                    box->SetEnabled(false);
                    break;
                case Move::What::Enable:
                    box->SetEnabled(true);
                    break;
                case Move::What::Slippery:
                    // Manifolds prints the combined friction and restitution, so a repeated point
                    // that kept older values than a tested one would show as a difference.
                    box->SetMaterial({0.05f, 0.9f});
                    break;
                case Move::What::Teleport:
                    walker->GetComponent<RigidBody>()->SetPosition(move.position);
                    break;
                case Move::What::Solid:
                    box->SetIsTrigger(false);
                    break;
                case Move::What::Trigger:
                    box->SetIsTrigger(true);
                    break;
            }
            Step();
            std::string line;
            for (const std::string& event : Journal())
                line += event + " ";
            // Cleared after each step so that a line holds that step's events alone and a mismatch
            // points at the step where it arose.
            ContactLog::Journal().clear();
            steps.push_back(line + Manifolds());
        }
        repeats = StillPairAlgorithm::Tally().repeated - before;
        Reset();
        return steps;
    }
};

TEST_P(StillPairAlgorithmTest, RepeatingAStillTriggersResultMatchesTestingEveryTriangle)
{
    const Case& c = GetParam();
    uint64_t repeatsOn = 0;
    uint64_t repeatsOff = 0;
    const std::vector<std::string> repeated = Play(c, true, repeatsOn);
    const std::vector<std::string> tested = Play(c, false, repeatsOff);
    // The loop below indexes both lists with one counter.
    ASSERT_EQ(repeated.size(), tested.size());
    for (size_t i = 0; i < tested.size(); ++i)
        EXPECT_EQ(repeated[i], tested[i]) << "step " << i;
    EXPECT_EQ(repeatsOff, 0u);
    // Without this a shortcut that never ran would pass, since both plays would then test every
    // triangle.
    EXPECT_GT(repeatsOn, 0u) << "the case never stands still";
    // Taken from the play with the shortcut off, so the table's `touches` is checked against full
    // testing.
    std::string all;
    for (const std::string& step : tested)
        all += step;
    EXPECT_EQ(all.find("walker.TriggerEnter(ground)") != std::string::npos, c.touches);
    EXPECT_NE(all.find("walker.TriggerEnter(zone)"), std::string::npos);
    // Against the mesh the walker keeps a point only while it overlaps; the zone round its head always has
    // points to repeat.
    EXPECT_EQ(tested.back().find("[0]") != std::string::npos, !c.touches)
        << "the walker's points at the end do not match its overlap";
}

// The grid is flat at y = 0, so kSpot puts the feet 1 cm into the ground, kHigh lifts them clear
// of both the ground and the zone, and kFar sinks them 2 cm at a place outside the zone but still
// on the mesh.
const Vector3 kSpot(5.3f, -0.01f, 6.7f);
const Vector3 kHigh(5.3f, 3.0f, 6.7f);
const Vector3 kFar(9.6f, -0.02f, 2.4f);

// The heights follow from the box's half width of 0.6. On the 0.1 slope the highest ground under
// it is at x = 5.9, y = 0.59: feet at 0.595 clear it by 5 mm, feet at 0.55 are 4 cm in. Tilted by
// 8 degrees, the low edge drops 0.6 sin 8 = 0.083 from 0.05 and ends about 3 cm under. In
// walkingThenStopping the second walk climbs 4 mm a step from -0.01, so it leaves the ground at
// its third step.
INSTANTIATE_TEST_SUITE_P(
    Cases, StillPairAlgorithmTest,
    ::testing::Values(
        Case{"resting", 0.0f, kSpot, 0.0f, Still(30), true},
        // Points within the breaking distance but none closed: no enter, and the points still repeat.
        Case{"grazingWithinTheMargin", 0.1f, Vector3(5.3f, 0.595f, 6.7f), 0.0f, Still(20), false},
        Case{"restingOnASlope", 0.1f, Vector3(5.3f, 0.55f, 6.7f), 0.0f, Still(20), true},
        Case{"tiltedOnAnEdge", 0.0f, Vector3(5.3f, 0.05f, 6.7f), 8.0f, Still(20), true},
        Case{"leavingAndComingBack", 0.0f, kSpot, 0.0f,
             Still(6) + Place(kHigh) + Still(6) + Place(kSpot) + Still(6), true},
        Case{"teleporting", 0.0f, kSpot, 0.0f,
             Still(5) + Place(kFar, 3.0f) + Still(5) + Place(kSpot) + Still(5), true},
        Case{"disabledAndReenabled", 0.0f, kSpot, 0.0f,
             Still(5) + Do(Move::What::Disable) + Still(3) + Do(Move::What::Enable) + Still(5), true},
        Case{"bodyTeleported", 0.0f, kSpot, 0.0f,
             Still(5) + std::vector<Move>{{Move::What::Teleport, kFar, 0.0f}} + Still(5) +
                 std::vector<Move>{{Move::What::Teleport, kSpot, 0.0f}} + Still(5),
             true},
        Case{"triggerFlagToggled", 0.0f, kSpot, 0.0f,
             Still(5) + Do(Move::What::Solid) + Still(3) + Do(Move::What::Trigger) + Still(5), true},
        Case{"materialChangedWhileStill", 0.0f, kSpot, 0.0f, Still(5) + Do(Move::What::Slippery) + Still(5),
             true},
        Case{"walkingThenStopping", 0.0f, kSpot, 0.0f,
             Walk(kSpot, Vector3(0.02f, 0.0f, 0.013f), 20) + Still(10) +
                 Walk(kSpot + Vector3(0.4f, 0.0f, 0.26f), Vector3(0.0f, 0.004f, 0.0f), 10) + Place(kSpot) +
                 Still(3),
             true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physicstest
