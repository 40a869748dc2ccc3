// The car types as scenes and tools see them: the crash wiring a car template declares, and the stats
// editor commands by their menu names.
#include <any>
#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneTypes.h"
#include "game/ragdoll/RagdollOnCrash.h"
#include "game/ragdoll/RagdollTypes.h"
#include "game/surfaces/SurfacesTypes.h"
#include "game/vehicle/CarUpgradeStats.h"
#include "game/vehicle/VehicleTypes.h"
#include "tests/game/support/CarFixture.h"

namespace cartest
{
namespace
{

using namespace engine;

// Looks up types, methods and commands in the type registry by their text names, then runs what it
// finds on real components of newly created objects. The fixture registers the scene, vehicle,
// surface and ragdoll types before each test, because the lookups depend on those names being
// registered. A renamed type, field, method or command therefore fails here even though the code
// still compiles.
class CarTypesTest : public CarFixture
{
protected:
    void SetUp() override
    {
        CarFixture::SetUp();
        RegisterSceneTypes();
        game::RegisterVehicleTypes();
        game::RegisterSurfacesTypes();
        game::RegisterRagdollTypes();
    }
};

TEST_F(CarTypesTest, OnCrashCanBeWiredToTheCrashEntryWithItsForce)
{
    const TypeInfo* car = TypeRegistry::FindByName("carController");
    ASSERT_NE(car, nullptr);
    ASSERT_NE(car->FindField("onCrash"), nullptr);
    const TypeInfo* ragdollType = TypeRegistry::FindByName("RagdollOnCrash");
    ASSERT_NE(ragdollType, nullptr);
    // A "dynamic" call passes the event's first argument, the crash force.
    const MethodInfo* entry = nullptr;
    // One name can yield several methods, so the parameter type decides; if more than one takes a
    // float, the last one found is used.
    for (const MethodInfo* m : ragdollType->FindMethods("ActivateRagdoll"))
        if (m->Accepts(typeid(float)))
            entry = m;
    ASSERT_NE(entry, nullptr);
    auto* ragdoll = GameObject::Create("Car")->AddComponent<game::RagdollOnCrash>();
    // The any must hold exactly a float, the type the entry was chosen for; a plain 12 would store
    // an int.
    const std::any force = 12.0f;
    EXPECT_TRUE(entry->Invoke(*ragdoll, &force));
    EXPECT_TRUE(ragdoll->activated);
}

TEST_F(CarTypesTest, StatsCommandsRunByTheirMenuNames)
{
    const TypeInfo* stats = TypeRegistry::FindByName("CarUpgradeStats");
    ASSERT_NE(stats, nullptr);
    auto* component = GameObject::Create("Car")->AddComponent<game::CarUpgradeStats>();
    struct Case
    {
        const char* command;
        // A reference, not a copy: the table is read after the command has run and must show the
        // values it generated.
        const std::vector<float>& table;
        float last;
    } cases[] = {
        {"Generate StopPower (10→50)", component->stopPowerLevels, 50.0f},
        {"Generate MaxTime (0→30)", component->maxTimeLevels, 30.0f},
        {"Generate ForcePower (300→2000)", component->forcePowerLevels, 2000.0f},
        {"Generate TargetSpeed (20→100)", component->targetSpeedLevels, 100.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        const CommandInfo* command = stats->FindCommand(c.command);
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(command->Run(*component));
        EXPECT_EQ(c.table.back(), c.last);
    }
    for (const char* name : {"Generate All Tables", "Preview All Tables"})
        EXPECT_NE(stats->FindCommand(name), nullptr) << name;
}

}  // namespace
}  // namespace cartest
