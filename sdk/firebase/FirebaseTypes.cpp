/*
 * Makes the revenue filter asset known to the type registry through its Reflect description.
 */
#include "sdk/firebase/FirebaseTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/firebase/FirebaseRevenueFilterSettings.h"

namespace tarvel
{

void RegisterFirebaseTypes()
{
    engine::TypeRegistry::Register<FirebaseRevenueFilterSettings>();
}

}  // namespace tarvel
