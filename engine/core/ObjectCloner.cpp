/*
 * Holds one process-wide cloner pointer, null until set, which this code never deletes.
 */
#include "engine/core/ObjectCloner.h"

namespace engine
{

namespace
{
IObjectCloner* installedCloner = nullptr;
}

void SetObjectCloner(IObjectCloner* cloner)
{
    installedCloner = cloner;
}

IObjectCloner* GetObjectCloner()
{
    return installedCloner;
}

}  // namespace engine
