/*
 * Starts the SDK through its static facade when the component starts, and describes the component
 * to the engine's reflection.
 */
#include "sdk/core/startup/TarvelBootstrap.h"

#include "engine/reflect/TypeRegistry.h"

#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

void TarvelBootstrap::OnStart()
{
    Tarvel::Initialize();
}

void TarvelBootstrap::Reflect(engine::TypeBuilder<TarvelBootstrap>& t)
{
    t.Name("tarvel::TarvelBootstrap").Base<engine::Component>();
}

}  // namespace tarvel
