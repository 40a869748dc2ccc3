#include "sdk/core/logging/Logger.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "sdk/core/utils/JsonUtility.h"

namespace tarvel
{

namespace
{

bool IsBlank(std::string_view text)
{
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f')
            return false;
    return true;
}

}  // namespace

Logger::Logger(tarvel::LogLevel logLevel) : logLevel_(logLevel) {}

void Logger::Log(tarvel::LogLevel logLevel, std::string_view value, std::string_view colorHex)
{
    if (static_cast<int>(LogLevel()) > static_cast<int>(logLevel))
        return;

    std::string_view label;
    switch (logLevel)
    {
        case tarvel::LogLevel::Info:
            label = "I";
            break;
        case tarvel::LogLevel::Warning:
            label = "W";
            break;
        case tarvel::LogLevel::Error:
            label = "E";
            break;
        case tarvel::LogLevel::None:
            break;
        default:
            Log(tarvel::LogLevel::Error, engine::TextFormat::Format("Unsupported {0}", kLogLevelTypeName));
            break;
    }

    // Built locally: native threads (the ANR bridge) log at the same time as the main thread.
    std::string line;
    line.reserve(kLabel.size() + label.size() + 3 + value.size());
    line.append(kLabel).append(":").append(label).append(": ").append(value);
    if (!colorHex.empty())
        line = engine::TextFormat::Format(kColorFormat, colorHex, line);

    switch (logLevel)
    {
        case tarvel::LogLevel::Info:
            engine::Log::Info(line);
            break;
        case tarvel::LogLevel::Warning:
            engine::Log::Warning(line);
            break;
        case tarvel::LogLevel::Error:
            engine::Log::Error(line);
            break;
        case tarvel::LogLevel::None:
            break;
        default:
            engine::Log::Error(
                engine::TextFormat::Format("Unsupported {0}, {1}", "LogLevel", static_cast<int>(logLevel)));
            break;
    }
}

void Logger::LogInfo(std::string_view value, std::string_view colorHex)
{
    Log(tarvel::LogLevel::Info, value, colorHex);
}

void Logger::LogWarning(std::string_view value, std::string_view colorHex)
{
    Log(tarvel::LogLevel::Warning, value, colorHex);
}

void Logger::LogError(std::string_view value, std::string_view colorHex)
{
    Log(tarvel::LogLevel::Error, value, colorHex);
}

void Logger::LogEvent(std::string_view serviceName, std::string_view eventName,
                      std::string_view jsonProperties)
{
    if (static_cast<int>(LogLevel()) > static_cast<int>(kEventsLevel))
        return;
    std::string line;
    line.reserve(serviceName.size() + eventName.size() + jsonProperties.size() + 4);
    line.append(serviceName).append(": ").append(eventName);
    if (!IsBlank(jsonProperties))
        line.append(": ").append(jsonProperties);
    Log(kEventsLevel, line);
}

void Logger::LogEvent(std::string_view serviceName, std::string_view eventName, const JsonObject& properties)
{
    if (static_cast<int>(LogLevel()) > static_cast<int>(kEventsLevel))
        return;
    LogEvent(serviceName, eventName, properties.Empty() ? std::string() : JsonUtility::Serialize(properties));
}

void Logger::LogEvent(std::string_view serviceName, std::string_view eventName,
                      const std::map<std::string, std::string>& properties)
{
    if (static_cast<int>(LogLevel()) > static_cast<int>(kEventsLevel))
        return;
    JsonObject object;
    object.Reserve(properties.size());
    for (const auto& [key, value] : properties)
        object.Set(key, value);
    LogEvent(serviceName, eventName, object);
}

}  // namespace tarvel
