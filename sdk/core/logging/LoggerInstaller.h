// LoggerInstaller: binds the logging settings and the SDK logger as soon as it is registered.
#pragma once

#include <memory>

#include "sdk/core/container/AbstractServiceInstaller.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/settings/LoggingSettings.h"

namespace tarvel
{

class LoggerInstaller final : public AbstractServiceInstaller
{
public:
    LoggerInstaller(std::shared_ptr<LoggingSettings> loggingSettings, std::shared_ptr<ILogger> logger);
    InstallerPriority Priority() const override { return InstallerPriority::Instant; }

protected:
    void Install() override;

private:
    std::shared_ptr<LoggingSettings> loggingSettings_;
    std::shared_ptr<ILogger> logger_;
};

}  // namespace tarvel
