// Fakes for the remote-config tests: a scriptable remote service and a recording analytics service, and
// a fixture with its own container, Info logging and the facade reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "sdk/analytics/core/AnalyticsFilter.h"
#include "sdk/analytics/remoteconfig/IRemoteConfigAnalyticsService.h"
#include "sdk/core/container/ServiceLocator.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/remoteconfig/AbstractRemoteConfigService.h"
#include "sdk/remoteconfig/RemoteConfigDefaults.h"

namespace rctest
{

// A remote service whose table and status the test sets; getters answer only its own keys.
class FakeService : public tarvel::AbstractRemoteConfigService
{
public:
    // The journal is held by reference and must outlive the service. The fixture meets this by
    // declaring its journal before the container, so the journal is destroyed after it.
    FakeService(tarvel::IServiceLocator& locator, std::vector<std::string>& journal)
        : AbstractRemoteConfigService(locator, nullptr), journal_(journal)
    {
    }

    std::string ServiceName() const override { return "FAKE"; }
    // Only counts the request: no outcome follows until the test calls Succeed or Fail, which lets
    // it look at the state while a fetch is pending. A throwing fetch is counted too, since the
    // count goes up first.
    void Fetch() override
    {
        ++fetches;
        if (throwOnFetch)
            throw std::runtime_error("offline");
    }
    void CancelFetch() override { ++cancels; }
    // Builds a new map on each call, so later edits to the table do not alter a map that was
    // handed out earlier.
    tarvel::ConfigMapPtr GetAllKeyValues() override
    {
        auto map = std::make_shared<tarvel::ConfigMap>();
        for (const auto& [key, value] : table)
            map->emplace(key, tarvel::ConfigValue(value));
        return map;
    }
    bool GetBool(const std::string& key) override { return Value(key).BoolValue(); }
    std::string GetString(const std::string& key) override { return Value(key).StringValue(); }
    int32_t GetInt(const std::string& key) override { return Value(key).IntValue(); }
    int64_t GetLong(const std::string& key) override { return Value(key).LongValue(); }
    float GetFloat(const std::string& key) override { return Value(key).FloatValue(); }
    double GetDouble(const std::string& key) override { return Value(key).DoubleValue(); }
    std::vector<uint8_t> GetBytes(const std::string& key) override { return Value(key).BytesValue(); }
    std::optional<int64_t> GetEnum(const std::string& key, const engine::EnumInfo& type) override
    {
        return Value(key).GetEnum(type);
    }
    using IValuesGetter::GetEnum;

    // The service reports an outcome the way a real one does: status first, then the event.
    void Succeed(tarvel::RemoteConfigStatus status)
    {
        next = status;
        NotifyFetchCompleted();
    }
    void Fail(tarvel::RemoteConfigStatus status, const std::string& text)
    {
        next = status;
        NotifyFetchFailed(tarvel::ErrorType::FetchFailed, text);
    }

    // Edited directly by the tests. The getters see an edit at once, while a map from
    // GetAllKeyValues shows it only when asked for again.
    std::map<std::string, std::string> table;
    tarvel::RemoteConfigStatus next = tarvel::RemoteConfigStatus::Remotes;
    int fetches = 0;
    int cancels = 0;
    bool throwOnFetch = false;

protected:
    // Gives back whatever Succeed or Fail stored last, or Remotes if neither has run. Both store
    // the status before notifying, so a read during the notification gets the new one.
    tarvel::RemoteConfigStatus GetActualStatus() override { return next; }
    void CacheKeys() override {}

private:
    // Every getter goes through here, so each read adds one "service <key>" entry, misses
    // included. That is how a test sees that a read fell through to the service. An unknown key
    // yields a default-constructed value, which the getter then converts to its type.
    tarvel::ConfigValue Value(const std::string& key)
    {
        journal_.push_back("service " + key);
        auto it = table.find(key);
        return it == table.end() ? tarvel::ConfigValue() : tarvel::ConfigValue(it->second);
    }

    std::vector<std::string>& journal_;
};

// Turns each call into one line of text in the shared journal, so its place among the front end's
// events can be asserted. AddAnalytics and SendFilterTestEvent leave no entry.
class RecordingAnalytics : public tarvel::IRemoteConfigAnalyticsService
{
public:
    explicit RecordingAnalytics(std::vector<std::string>& journal) : journal_(journal) {}

    void AddAnalytics(std::shared_ptr<tarvel::IRemoteConfigAnalytics>) override {}
    void SendFilterTestEvent(std::string_view) override {}
    void SendRemotesRequested(std::string_view source) override
    {
        journal_.push_back("requested " + std::string(source));
    }
    // Records just the number of parameters: a table with two entries gives "response FAKE 2".
    void SendRemotesResponse(std::string_view source, const Parameters& parameters) override
    {
        journal_.push_back("response " + std::string(source) + " " + std::to_string(parameters.size()));
    }
    void SendRemotesResponseError(std::string_view source, std::string_view error) override
    {
        journal_.push_back("error " + std::string(source) + " " + std::string(error));
    }
    void SendRemotesUpdate(std::string_view source, const Parameters&) override
    {
        journal_.push_back("update " + std::string(source));
    }
    // Joins all properties into one entry: abbreviation "T" with the single property a=1 gives "ab
    // T a=1".
    void SetAbProperties(std::string_view abbreviation, const Parameters& properties) override
    {
        std::string text = "ab " + std::string(abbreviation);
        for (const auto& [name, group] : properties)
            text += " " + name + "=" + group;
        journal_.push_back(text);
    }

private:
    std::vector<std::string>& journal_;
};

class RemoteConfigFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These calls clear process-wide state that an earlier test may have left, so the result
        // does not depend on the order in which tests run.
        engine::Runtime::Shutdown();
        tarvel::Tarvel::Reset();
        // Info must be on because some tests read Info lines, such as the ones that list the
        // current values.
        engine::SettingsStore::Current().SetString(tarvel::LoggingSettings::kLogLevelKey, "Info");
        tarvel::AnalyticsFilter::Reset();
        analytics = std::make_shared<RecordingAnalytics>(journal);
        locator.Bind<tarvel::IRemoteConfigAnalyticsService>().FromInstance(analytics);
    }
    void TearDown() override
    {
        // The defaults instance is process-wide as well and would otherwise carry over into the
        // next test.
        tarvel::RemoteConfigDefaults::SetInstance(nullptr);
        tarvel::AnalyticsFilter::Reset();
        tarvel::Tarvel::Reset();
        engine::Runtime::Shutdown();
    }

    // Keeps the pairs in the given order, duplicates included, and does not install the object as
    // the process-wide instance; the caller passes it on.
    static std::shared_ptr<tarvel::RemoteConfigDefaults> Defaults(
        const std::vector<std::pair<std::string, std::string>>& pairs)
    {
        auto defaults = std::make_shared<tarvel::RemoteConfigDefaults>();
        for (const auto& [key, value] : pairs)
            defaults->_pairs.push_back({key, value});
        return defaults;
    }

    // Call it before Initialize; a test that leaves it out takes the path without a service. The
    // returned pointer is the bound object itself, so scripting it changes what the front end
    // sees.
    std::shared_ptr<FakeService> BindService()
    {
        auto service = std::make_shared<FakeService>(locator, journal);
        locator.Bind<tarvel::IRemoteConfigService>().FromInstance(service);
        return service;
    }

    engine::LogCapture capture;
    // Must stay declared before the container and the analytics fake: members are destroyed in
    // reverse order, and the fakes hold references to it.
    std::vector<std::string> journal;
    tarvel::ServiceLocator locator;
    std::shared_ptr<RecordingAnalytics> analytics;
};

}  // namespace rctest
