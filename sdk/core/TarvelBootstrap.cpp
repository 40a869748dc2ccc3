/*
 * Engine component whose OnStart runs Tarvel::Initialize, with Reflect describing the type and its
 * base to the engine.
 */
#include "sdk/core/TarvelBootstrap.h"

#include "engine/data/TypeRegistry.h"

#include "sdk/core/Tarvel.h"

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
