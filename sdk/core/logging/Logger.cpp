/*
 * Filters messages by a threshold, puts a tag and a level letter before the text and hands the
 * line to the engine log call for that level. Log is the one place that writes; LogInfo,
 * LogWarning, LogError and LogEvent all end there. Event properties pass through the overloads in
 * steps: a map becomes a JsonObject, an object is masked and serialized, and text is parsed and
 * masked before it joins the line. The atomic threshold is the only state the calls share; each
 * call builds its own line.
 */
#include "sdk/core/logging/Logger.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "sdk/core/utils/JsonUtility.h"

namespace tarvel
{

namespace
{

// Empty text counts as blank too, so LogEvent adds no trailing separator when there are no
// properties.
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
    // The numbers decide: threshold Warning (1) drops Info (0) and lets Error (2) through, while
    // None (255) drops all three.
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
            // Goes one call deep at most, since Error has its own case above.
            Log(tarvel::LogLevel::Error, engine::TextFormat::Format("Unsupported {0}", kLogLevelTypeName));
            break;
    }

    // Built locally: native threads (the ANR bridge) log at the same time as the main thread.
    std::string line;
    // The 3 covers two colons and a space: "abc" at Info gives "Tarvel:I: abc", 6 + 1 + 3 + 3 = 13
    // characters.
    line.reserve(kLabel.size() + label.size() + 3 + value.size());
    line.append(kLabel).append(":").append(label).append(": ").append(value);
    // The color tag goes round the whole line, so a colored line no longer starts with kLabel.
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

namespace
{

// Keys whose values identify the user or device, or are vendor keys or consent strings: the event log
// writes them masked, since log lines leave the device in crash and support reports.
bool IsSecretKey(std::string_view key)
{
    // The parts below are lower case, so the key is lowered first: "userId" and "USERID" both
    // match "userid".
    std::string lower(key);
    // The unsigned char parameter matters: std::tolower is undefined for negative char values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::string_view kSecretParts[] = {
        "advertising_id", "advertisingid", "gaid",          "idfa",          "idfv",        "device_id",
        "deviceid",       "android_id",    "appsflyer_id",  "firebase_id",   "instance_id", "user_id",
        "userid",         "api_key",       "apikey",        "dev_key",       "sdk_key",     "tcf_string",
        "tc_string",      "tcstring",      "addtl_consent", "consent_string"};
    // A part matches anywhere in the key, so "last_user_id" is caught by "user_id"; a very short
    // part would mask unrelated keys.
    return std::any_of(std::begin(kSecretParts), std::end(kSecretParts),
                       [&](std::string_view part) { return lower.find(part) != std::string::npos; });
}

// True when anything was masked.
bool MaskSecrets(JsonObject& object)
{
    bool masked = false;
    for (auto& [key, value] : object)
    {
        // The value is replaced whole, even when it is an object; null stays null.
        if (IsSecretKey(key) && !value.IsNull())
        {
            value = JsonValue("***");
            masked = true;
        }
        else if (value.IsObject())
        {
            // The call stands first on purpose: with masked on the left, || would skip this nested
            // object once something had been masked.
            masked = MaskSecrets(value.AsObject()) || masked;
        }
    }
    return masked;
}

}  // namespace

void Logger::LogEvent(std::string_view serviceName, std::string_view eventName,
                      std::string_view jsonProperties)
{
    // Log checks the level again; testing here saves parsing and masking for an event that would
    // be dropped.
    if (static_cast<int>(LogLevel()) > static_cast<int>(kEventsLevel))
        return;
    std::string line;
    line.reserve(serviceName.size() + eventName.size() + jsonProperties.size() + 4);
    line.append(serviceName).append(": ").append(eventName);
    if (!IsBlank(jsonProperties))
    {
        std::string masked;
        try
        {
            JsonValue parsed = JsonUtility::Deserialize(jsonProperties);
            if (parsed.IsObject() && MaskSecrets(parsed.AsObject()))
                masked = JsonUtility::Serialize(parsed);
        }
        catch (const std::exception&)
        {
            // Not JSON: written as given.
        }
        // When nothing was masked the caller's own text is used, so its spacing and key order stay
        // as they were.
        line.append(": ").append(masked.empty() ? jsonProperties : std::string_view(masked));
    }
    Log(kEventsLevel, line);
}

void Logger::LogEvent(std::string_view serviceName, std::string_view eventName, const JsonObject& properties)
{
    if (static_cast<int>(LogLevel()) > static_cast<int>(kEventsLevel))
        return;
    if (properties.Empty())
    {
        // The explicit string_view selects the text overload, and blank text keeps an empty "{}"
        // out of the line.
        LogEvent(serviceName, eventName, std::string_view());
        return;
    }
    // MaskSecrets writes into its argument, so it gets a copy and the caller's properties keep
    // their real values.
    JsonObject masked = properties;
    MaskSecrets(masked);
    LogEvent(serviceName, eventName, JsonUtility::Serialize(masked));
}

void Logger::LogEvent(std::string_view serviceName, std::string_view eventName,
                      const std::map<std::string, std::string>& properties)
{
    if (static_cast<int>(LogLevel()) > static_cast<int>(kEventsLevel))
        return;
    // Only converts; masking is left to the JsonObject overload called below.
    JsonObject object;
    object.Reserve(properties.size());
    for (const auto& [key, value] : properties)
        object.Set(key, value);
    LogEvent(serviceName, eventName, object);
}

}  // namespace tarvel
