/*
 * Describes a burst's time and count to the type registry under their field names.
 */
#include "engine/fx/ParticleBurst.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& t)
{
    t.Name("engine::ParticleBurst");
    t.Field("time", &ParticleBurst::time);
    t.Field("count", &ParticleBurst::count);
}

}  // namespace engine
