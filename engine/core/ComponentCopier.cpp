#include "engine/core/ComponentCopier.h"

namespace engine
{

namespace
{
IComponentCopier* installedCloner = nullptr;
}

void SetComponentCopier(IComponentCopier* cloner)
{
    installedCloner = cloner;
}

IComponentCopier* GetComponentCopier()
{
    return installedCloner;
}

}  // namespace engine
