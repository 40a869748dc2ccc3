/*
 * Registers the popup's two component classes with the engine's type registry, the window view
 * first and then the controller that refers to it.
 */
#include "sdk/privacypolicy/PrivacyPolicyTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/privacypolicy/PrivacyPolicyController.h"
#include "sdk/privacypolicy/PrivacyWindowView.h"

namespace tarvel
{

void RegisterPrivacyPolicyTypes()
{
    engine::TypeRegistry::Register<PrivacyWindowView>();
    engine::TypeRegistry::Register<PrivacyPolicyController>();
}

}  // namespace tarvel
