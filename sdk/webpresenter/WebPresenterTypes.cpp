/*
 * Enters InAppWebPresenter, which describes itself in Reflect, into the engine's type registry.
 */
#include "sdk/webpresenter/WebPresenterTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/webpresenter/InAppWebPresenter.h"

namespace tarvel
{

void RegisterWebPresenterTypes()
{
    engine::TypeRegistry::Register<InAppWebPresenter>();
}

}  // namespace tarvel
