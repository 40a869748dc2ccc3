/*
 * Passes on two ready-made objects: the constructor takes shared ownership of the settings and the
 * logger, and Install binds exactly those instances without creating any.
 */
#include "sdk/core/logging/LoggerInstaller.h"

#include "sdk/core/container/IServiceLocator.h"

namespace tarvel
{

LoggerInstaller::LoggerInstaller(std::shared_ptr<LoggingSettings> loggingSettings,
                                 std::shared_ptr<ILogger> logger)
    : loggingSettings_(std::move(loggingSettings)), logger_(std::move(logger))
{
}

void LoggerInstaller::Install()
{
    ServiceLocator().Bind<LoggingSettings>().FromInstance(loggingSettings_);
    ServiceLocator().Bind<ILogger>().FromInstance(logger_);
}

}  // namespace tarvel
