// ILogger: the SDK's levelled logger; every SDK message goes through Tarvel::Logger().
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "sdk/core/logging/LogLevel.h"
#include "sdk/core/utils/JsonValue.h"

namespace tarvel
{

class ILogger
{
public:
    virtual ~ILogger() = default;

    virtual tarvel::LogLevel LogLevel() const = 0;  // the current threshold
    virtual void SetLogLevel(tarvel::LogLevel logLevel) = 0;
    // Dropped when the threshold is above logLevel; colorHex ("#FF0000") wraps the line in a colour tag.
    virtual void Log(tarvel::LogLevel logLevel, std::string_view value, std::string_view colorHex = {}) = 0;
    virtual void LogInfo(std::string_view value, std::string_view colorHex = {}) = 0;
    virtual void LogWarning(std::string_view value, std::string_view colorHex = {}) = 0;
    virtual void LogError(std::string_view value, std::string_view colorHex = {}) = 0;
    // "service: event[: json]" at Info, only while the threshold is Info or lower.
    virtual void LogEvent(std::string_view serviceName, std::string_view eventName,
                          std::string_view jsonProperties) = 0;
    virtual void LogEvent(std::string_view serviceName, std::string_view eventName,
                          const JsonObject& properties) = 0;
    virtual void LogEvent(std::string_view serviceName, std::string_view eventName,
                          const std::map<std::string, std::string>& properties) = 0;
};

}  // namespace tarvel
