/*
 * Holds one process-wide pointer to the installed copier, not owned here and null until set.
 */
#include "engine/core/ComponentCopier.h"

namespace engine
{

namespace
{
IComponentCopier* installedCloner = nullptr;
}

void SetComponentCopier(IComponentCopier* copier)
{
    installedCloner = copier;
}

IComponentCopier* GetComponentCopier()
{
    return installedCloner;
}

}  // namespace engine
