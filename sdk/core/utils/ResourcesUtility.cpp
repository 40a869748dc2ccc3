/*
 * Keeps the logging of the LoadAndInstantiate template out of its header, which therefore needs no
 * logger or TypeKey include; failures are logged as errors and created copies as information.
 */
#include "sdk/core/utils/ResourcesUtility.h"

#include "sdk/core/container/TypeKey.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

void ResourcesUtility::LogMissing(std::string_view path, const std::type_info& type)
{
    Tarvel::Logger().LogError("ResourcesUtility: no " + TypeKey::ShortNameOf(type) +
                              " template in resources at \"" + std::string(path) + "\"");
}

void ResourcesUtility::LogCreated(const std::string& name)
{
    Tarvel::Logger().LogInfo("ResourcesUtility: " + name + " created");
}

}  // namespace tarvel
