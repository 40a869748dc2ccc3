#include "tests/sdk/privacypolicy/ConsentFixture.h"

#include "engine/core/Runtime.h"
#include "engine/scene/ReflectedComponentCopier.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/IRoutineRunner.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/ModuleEntryPoints.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/privacypolicy/TarvelPrivacyPolicy.h"
#include "vendors/Natives.h"
#include "vendors/consent/ConsentPlatforms.h"
#include "vendors/platform/UrlOpeners.h"
#include "vendors/webview/WebViews.h"

namespace consenttest
{

namespace
{

// Takes the routine by value, so the coroutine itself keeps it alive while waiting. The flag is
// written after the routine has ended, so its target must live at least that long; null means that
// nobody wants to know.
engine::Routine Track(engine::Routine routine, bool* done)
{
    co_await routine;
    if (done)
        *done = true;
}

}  // namespace

void ConsentFixture::SetUp()
{
    engine::Runtime::Shutdown();
    tarvel::Tarvel::Reset();
    tarvel::TarvelPrivacyPolicy::Reset();
    tarvel::ModuleEntryPoints::Reset();
    vendors::Natives::Reset();
    previousStore = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
    // Must follow the install above, as Store() returns whichever store is current.
    Store().SetString(tarvel::LoggingSettings::kLogLevelKey, "Info");
    tarvel::Settings::SetInstance(std::make_shared<tarvel::Settings>());
    // Lines logged by the resets above, or by an earlier SetUp on the same object, would otherwise
    // be counted.
    capture.Clear();
    platform = std::make_shared<vendors::ConsentPlatformStandIn>();
    vendors::ConsentPlatforms::Install(platform);
    engine::ReflectedComponentCopier::Install();  // templates are instantiated through the type registry
    tarvel::Tarvel::Instance();
}

void ConsentFixture::TearDown()
{
    tarvel::Tarvel::Reset();
    tarvel::TarvelPrivacyPolicy::Reset();
    tarvel::ModuleEntryPoints::Reset();
    engine::Runtime::Shutdown();
    vendors::ConsentPlatforms::Install(nullptr);
    vendors::UrlOpeners::Install(nullptr);
    vendors::WebViews::SetFactory({});
    vendors::Natives::Reset();
    // Moving the pointer out leaves it empty; the next SetUp fills it again, so the two can
    // alternate on one object.
    engine::SettingsStore::Install(std::move(previousStore));
}

void ConsentFixture::Run(engine::Routine routine, bool* done)
{
    tarvel::Tarvel::ServiceLocator().Resolve<tarvel::IRoutineRunner>()->Run(Track(std::move(routine), done));
}

void ConsentFixture::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        engine::Runtime::Frame(1.0f / 120.0f);
}

// Counts log entries, not occurrences: a text that contains the part twice adds one.
int ConsentFixture::CountLogs(engine::LogLevel level, const std::string& part) const
{
    int count = 0;
    for (const std::string& text : capture.Texts(level))
        if (text.find(part) != std::string::npos)
            ++count;
    return count;
}

std::vector<std::string> ConsentFixture::InfoLogsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> out;
    // The prefix may stand anywhere in the text, and what comes before it is cut off: "[x] Form:
    // 1" searched for "Form" yields "Form: 1".
    for (const std::string& text : capture.Texts(engine::LogLevel::Info))
        if (const size_t at = text.find(prefix); at != std::string::npos)
            out.push_back(text.substr(at));
    return out;
}

}  // namespace consenttest
