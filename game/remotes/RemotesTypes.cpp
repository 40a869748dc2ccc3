/*
 * Hands the remote components to the engine's type registry, one call per type, in a plain
 * sequence with no branches or state of its own.
 */
#include "game/remotes/RemotesTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/remotes/AppleTestAB.h"
#include "game/remotes/CameraAB.h"
#include "game/remotes/CameraABScript.h"
#include "game/remotes/DiamondAB.h"
#include "game/remotes/GasAb.h"
#include "game/remotes/InterAB.h"
#include "game/remotes/NoProgAB.h"
#include "game/remotes/PriceAB.h"
#include "game/remotes/RandomTimeAB.h"
#include "game/remotes/RemoteChecker.h"
#include "game/remotes/RemoteEventControlComponent.h"
#include "game/remotes/RewardMinusAB.h"
#include "game/remotes/TargetCarSpeed.h"
#include "game/remotes/TestingManager.h"
#include "game/remotes/ValueChanger.h"

namespace game
{

void RegisterRemotesTypes()
{
    using engine::TypeRegistry;
    // GasAb goes first here, but the engine's own types must already be registered: components
    // such as RewardMinusAB and ValueChanger name engine::Component as their base in Reflect.
    TypeRegistry::Register<GasAb>();
    TypeRegistry::Register<InterAB>();
    TypeRegistry::Register<PriceAB>();
    TypeRegistry::Register<NoProgAB>();
    TypeRegistry::Register<RewardMinusAB>();
    TypeRegistry::Register<RandomTimeAB>();
    TypeRegistry::Register<TargetCarSpeed>();
    TypeRegistry::Register<DiamondAB>();
    TypeRegistry::Register<CameraAB>();
    TypeRegistry::Register<AppleTestAB>();
    TypeRegistry::Register<ValueChanger>();
    TypeRegistry::Register<RemoteChecker>();
    TypeRegistry::Register<RemoteEventControlComponent>();
    TypeRegistry::Register<CameraABScript>();
    // This class sits in the nested namespace FireTesting, and the name it gives in Reflect
    // carries that namespace too.
    TypeRegistry::Register<FireTesting::TestingManager>();
}

}  // namespace game
