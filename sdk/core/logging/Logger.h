// Logger: the SDK's ILogger over the engine log; thread-safe, since native threads log too.
#pragma once

#include <atomic>
#include <string_view>

#include "sdk/core/logging/ILogger.h"

namespace tarvel
{

// Inside this class the name LogLevel means the method, so the enum has to be written as
// tarvel::LogLevel.
class Logger : public ILogger
{
public:
    static constexpr std::string_view kLabel = "Tarvel";
    static constexpr std::string_view kColorFormat = "<color={0}>{1}</color>";
    // Events count as Info messages, so a threshold of Warning or higher turns them off.
    static constexpr tarvel::LogLevel kEventsLevel = tarvel::LogLevel::Info;

    explicit Logger(tarvel::LogLevel logLevel);

    // Relaxed order is enough because no other data is published through the threshold; a thread
    // may briefly still use the old one.
    tarvel::LogLevel LogLevel() const override { return logLevel_.load(std::memory_order_relaxed); }
    void SetLogLevel(tarvel::LogLevel logLevel) override
    {
        logLevel_.store(logLevel, std::memory_order_relaxed);
    }
    // An empty colorHex, the default, writes the line without color markup.
    void Log(tarvel::LogLevel logLevel, std::string_view value, std::string_view colorHex = {}) override;
    void LogInfo(std::string_view value, std::string_view colorHex = {}) override;
    void LogWarning(std::string_view value, std::string_view colorHex = {}) override;
    void LogError(std::string_view value, std::string_view colorHex = {}) override;
    void LogEvent(std::string_view serviceName, std::string_view eventName,
                  std::string_view jsonProperties) override;
    void LogEvent(std::string_view serviceName, std::string_view eventName,
                  const JsonObject& properties) override;
    void LogEvent(std::string_view serviceName, std::string_view eventName,
                  const std::map<std::string, std::string>& properties) override;

private:
    // Atomic so that SetLogLevel may run while other threads are logging.
    std::atomic<tarvel::LogLevel> logLevel_;
};

}  // namespace tarvel
