// SDK start-up: the facade's root object, the start-up routine's steps and progress, its once-only
// events, repeated starts, the timing observer and the module entry points.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/ManualClock.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "sdk/core/container/AbstractModuleInstaller.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/EngineEventsDispatcher.h"
#include "sdk/core/device/IRoutineRunner.h"
#include "sdk/core/device/IWebPresenter.h"
#include "sdk/core/device/MainThreadDispatcher.h"
#include "sdk/core/device/NativeWebPresenter.h"
#include "sdk/core/device/RoutineRunner.h"
#include "sdk/core/device/ScreenOrientationService.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/AbstractInitializable.h"
#include "sdk/core/startup/IInitObserver.h"
#include "sdk/core/startup/IModulesInitializer.h"
#include "sdk/core/startup/InitObserver.h"
#include "sdk/core/startup/ModuleEntryPoints.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/core/utils/IDataSaver.h"
#include "sdk/core/utils/IDataServiceMigration.h"

namespace
{

using tarvel::ModuleType;
using tarvel::Tarvel;

// Shared by the fake modules and the entry-point callbacks, which have no access to the fixture.
// SetUp must clear it, or entries from an earlier test would break the exact comparisons.
std::vector<std::string> gJournal;

std::vector<std::string> Messages(const engine::LogCapture& capture, engine::LogLevel level)
{
    std::vector<std::string> out;
    for (const std::string& text : capture.Texts(level))
    {
        // Cuts at the first separator only, so a message that contains one itself stays complete,
        // as "Module entry point Broken failed: no config" does.
        const size_t colon = text.find(": ");
        out.push_back(colon == std::string::npos ? text : text.substr(colon + 2));
    }
    return out;
}

// A module that starts over one frame.
template <ModuleType Type>
class FakeModule : public tarvel::AbstractModuleInstaller
{
public:
    ModuleType Module() const override { return Type; }
    engine::Routine Initialize() override
    {
        // Waiting a frame keeps the module from finishing inside the call that starts it, so
        // start-up has to span several frames and tests can act while it is under way.
        co_await engine::WaitFrame{};
        SetInitialized(true);
    }

protected:
    // Journals the installation, not the start, so the journal shows the order in which installers
    // were run.
    void InstallModule() override { gJournal.push_back("install " + tarvel::ModuleTypeName(Type)); }
};

class RecordingPresenter : public tarvel::IWebPresenter
{
public:
    // The view may not outlive the call, so the text is copied into an owned string.
    void Show(std::string_view url) override { shown.emplace_back(url); }
    std::vector<std::string> shown;
};

// A clean engine, an in-memory settings store with info logging, default settings and a fresh facade.
class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Shutdown();
        Tarvel::Reset();
        tarvel::ModuleEntryPoints::Reset();
        gJournal.clear();
        previousStore = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        // Without this override the default release level, Warning, would apply and the info
        // messages that the observer test compares would not be printed.
        engine::SettingsStore::Current().SetString(tarvel::LoggingSettings::kLogLevelKey, "Info");
        // Start-up stops when the settings asset is missing, so a default object is supplied and
        // no content file is needed.
        tarvel::Settings::SetInstance(std::make_shared<tarvel::Settings>());
        Tarvel::InitializationProgress().Add([this](float p) { progress.push_back(p); });
    }
    void TearDown() override
    {
        Tarvel::Reset();
        // Entry points are registered statically, so the callbacks of one test would otherwise
        // still be there to run in the next.
        tarvel::ModuleEntryPoints::Reset();
        engine::Runtime::Shutdown();
        engine::SettingsStore::Install(std::move(previousStore));
    }

    // The order here differs on purpose from the order in which modules start (PrivacyPolicy,
    // Analytics, RemoteConfig, Advertising), so a test can tell installation order from start
    // order.
    void AddFourModules()
    {
        tarvel::IServiceLocator& locator = Tarvel::ServiceLocator();
        locator.AddInstaller(std::make_shared<FakeModule<ModuleType::Advertising>>());
        locator.AddInstaller(std::make_shared<FakeModule<ModuleType::PrivacyPolicy>>());
        locator.AddInstaller(std::make_shared<FakeModule<ModuleType::RemoteConfig>>());
        locator.AddInstaller(std::make_shared<FakeModule<ModuleType::Analytics>>());
    }

    // Runs frames until start-up completes; false when it did not within the limit.
    bool RunUntilInitialized(int maxFrames = 30)
    {
        // The limit turns a start-up that hangs into a failed test instead of an endless loop.
        // Thirty frames of 1/120 s are at most a quarter of a second of engine time.
        for (int i = 0; i < maxFrames && !Tarvel::IsInitialized(); ++i)
        {
            engine::Runtime::Frame(1.0f / 120.0f);
        }
        return Tarvel::IsInitialized();
    }

    engine::LogCapture capture;
    std::unique_ptr<engine::SettingsStore> previousStore;
    std::vector<float> progress;
};

void ExpectProgress(const std::vector<float>& actual, const std::vector<float>& expected)
{
    // Guards the indexing below. A failed ASSERT leaves this helper only; the calling test carries
    // on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        // The steps are computed in floating point, so values such as 0.325 are compared with a
        // small tolerance.
        EXPECT_NEAR(actual[i], expected[i], 1e-6) << "report " << i;
    }
}

TEST_F(StartupTest, FourModulesReportProgressFromATenthToOneAndFireTheEventsOnce)
{
    int started = 0;
    int initialized = 0;
    Tarvel::OnInitializationStarted().Add([&] { ++started; });
    Tarvel::OnInitialized().Add(
        [&]
        {
            ++initialized;
            EXPECT_TRUE(Tarvel::IsInitialized());
        });
    AddFourModules();

    // The started event and the first progress report arrive inside this call, before any frame
    // has run.
    Tarvel::Initialize();
    EXPECT_EQ(started, 1);
    ExpectProgress(progress, {0.1f});
    ASSERT_TRUE(RunUntilInitialized());

    // The first tenth is for starting and the other 0.9 is split evenly: with four modules each
    // adds 0.225, giving 0.325, 0.55, 0.775 and 1.0. Two closing reports of 1.0 follow.
    ExpectProgress(progress, {0.1f, 0.325f, 0.55f, 0.775f, 1.0f, 1.0f, 1.0f});
    EXPECT_EQ(Tarvel::CurrentInitializationProgress(), 1.0f);
    EXPECT_EQ(initialized, 1);
    // Both events let go of their handlers once fired, which is what makes them once-only.
    EXPECT_TRUE(Tarvel::OnInitializationStarted().Empty());
    EXPECT_TRUE(Tarvel::OnInitialized().Empty());
    EXPECT_EQ(gJournal, (std::vector<std::string>{"install Advertising", "install PrivacyPolicy",
                                                  "install RemoteConfig", "install Analytics"}));
    auto modules = Tarvel::ServiceLocator().Resolve<tarvel::IModulesInitializer>();
    EXPECT_TRUE(modules->IsModuleInitialized(ModuleType::Advertising));

    bool late = false;
    // A handler added after completion is never called, whereas InvokeAfterInitialize runs its
    // callback at once. Code that may come late has to use the latter.
    Tarvel::OnInitialized().Add([&] { late = true; });
    Tarvel::InvokeAfterInitialize([&] { gJournal.push_back("after"); });
    EXPECT_EQ(gJournal.back(), "after");
    engine::Runtime::RunFrames(3);
    EXPECT_FALSE(late);
}

TEST_F(StartupTest, WithoutModulesStartUpStillCompletes)
{
    Tarvel::Initialize();
    ASSERT_TRUE(RunUntilInitialized());
    // With no modules to share the remaining 0.9, progress jumps from 0.1 straight to the two
    // closing reports.
    ExpectProgress(progress, {0.1f, 1.0f, 1.0f});
}

TEST_F(StartupTest, StartingAgainDuringStartUpWaitsAndAfterItOnlyWarns)
{
    int initialized = 0;
    Tarvel::OnInitialized().Add([&] { ++initialized; });
    AddFourModules();
    Tarvel::Initialize();
    // The second call logs the warning and starts nothing, so the handler above still fires just
    // once.
    Tarvel::Initialize();
    EXPECT_EQ(Messages(capture, engine::LogLevel::Warning),
              (std::vector<std::string>{"Tarvel initialization has already begun"}));
    ASSERT_TRUE(RunUntilInitialized());
    engine::Runtime::RunFrames(2);
    EXPECT_EQ(initialized, 1);

    capture.Clear();
    Tarvel::Initialize();
    auto* host = engine::GameObject::Create("Host")->AddComponent<tarvel::RoutineRunner>();
    // The routine form warns as soon as it is run. No frame passes before the check, so the two
    // warnings are one from Initialize and one from this routine.
    host->Run(Tarvel::InitializeEnumerator());
    EXPECT_EQ(Messages(capture, engine::LogLevel::Warning),
              (std::vector<std::string>{"Tarvel already initialized", "Tarvel already initialized"}));
    EXPECT_EQ(initialized, 1);
}

TEST_F(StartupTest, InitializeEnumeratorEndsWhenStartUpHasCompleted)
{
    AddFourModules();
    auto* host = engine::GameObject::Create("Host")->AddComponent<tarvel::RoutineRunner>();
    engine::RoutineHandle handle = host->Run(Tarvel::InitializeEnumerator());
    EXPECT_TRUE(handle.IsRunning());
    ASSERT_TRUE(RunUntilInitialized());
    // The waiting routine may be resumed only in the frame after start-up completes, so it gets
    // one more before its handle is checked.
    engine::Runtime::RunFrames(1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(StartupTest, OnlyModuleHandlersPresentWhenModulesStartAreCalled)
{
    std::vector<ModuleType> early;
    std::vector<ModuleType> late;
    Tarvel::ModuleInitialized().Add([&](ModuleType m) { early.push_back(m); });
    AddFourModules();
    Tarvel::Initialize();
    // Added right after Initialize returns, while no module has finished yet, and still not
    // called: the set of handlers is fixed when the modules start, within Initialize.
    Tarvel::ModuleInitialized().Add([&](ModuleType m) { late.push_back(m); });
    ASSERT_TRUE(RunUntilInitialized());
    EXPECT_EQ(early, (std::vector<ModuleType>{ModuleType::PrivacyPolicy, ModuleType::Analytics,
                                              ModuleType::RemoteConfig, ModuleType::Advertising}));
    EXPECT_TRUE(late.empty());
}

TEST_F(StartupTest, RootObjectCarriesTheServicesInOrderAndSurvivesSceneLoads)
{
    Tarvel::Initialize();
    engine::GameObject* root = Tarvel::Instance().RootObject();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Name(), "Tarvel");
    // Being in the persistent scene is what lets the root outlive scene loads.
    EXPECT_EQ(root->GetScene(), engine::SceneManager::PersistentScene());

    const auto& components = root->Components();  // the transform comes first
    // The transform plus five services. The assertion must stop the test on a mismatch, since the
    // lines below index up to 5.
    ASSERT_EQ(components.size(), 6u);
    EXPECT_TRUE(dynamic_cast<tarvel::MainThreadDispatcher*>(components[1].get()));
    EXPECT_TRUE(dynamic_cast<tarvel::EngineEventsDispatcher*>(components[2].get()));
    EXPECT_TRUE(dynamic_cast<tarvel::RoutineRunner*>(components[3].get()));
    EXPECT_TRUE(dynamic_cast<tarvel::ScreenOrientationService*>(components[4].get()));
    auto* presenter = dynamic_cast<tarvel::NativeWebPresenter*>(components[5].get());
    ASSERT_TRUE(presenter);

    tarvel::IServiceLocator& locator = Tarvel::ServiceLocator();
    EXPECT_EQ(locator.Resolve<Tarvel>().get(), &Tarvel::Instance());
    // The cast goes through the concrete class because the interface part of an object can lie at
    // another address than its component part. Only pointers of the same interface type can be
    // compared for identity.
    EXPECT_EQ(
        locator.Resolve<tarvel::IRoutineRunner>().get(),
        static_cast<tarvel::IRoutineRunner*>(dynamic_cast<tarvel::RoutineRunner*>(components[3].get())));
    EXPECT_EQ(Tarvel::WebPresenter().get(), static_cast<tarvel::IWebPresenter*>(presenter));
    EXPECT_TRUE(locator.Resolve<tarvel::IDataSaver>());
    EXPECT_TRUE(locator.Resolve<tarvel::IDataServiceMigration>());
    EXPECT_TRUE(locator.Resolve<tarvel::IInitObserver>());
}

TEST_F(StartupTest, AWebPresenterBoundByTheAppIsKept)
{
    auto presenter = std::make_shared<RecordingPresenter>();
    // The binding has to exist before Initialize, which adds the native presenter only when the
    // app has not bound one.
    Tarvel::ServiceLocator().Bind<tarvel::IWebPresenter>().FromInstance(presenter);
    Tarvel::Initialize();
    ASSERT_TRUE(RunUntilInitialized());
    EXPECT_EQ(Tarvel::WebPresenter(), presenter);
    EXPECT_FALSE(Tarvel::Instance().RootObject()->GetComponent<tarvel::NativeWebPresenter>());
}

TEST_F(StartupTest, AnInstanceCreatedHandlerReadingInstanceFindsTheSameObject)
{
    Tarvel* seen = nullptr;
    // The handler asks for the instance while it is still being announced. It must get the object
    // under construction and not trigger a second one. If the event never fired, seen would stay
    // null and the comparison would fail.
    Tarvel::OnInstanceCreated().Add([&] { seen = &Tarvel::Instance(); });
    Tarvel& instance = Tarvel::Instance();
    EXPECT_EQ(seen, &instance);
    int roots = 0;
    engine::GameObject::ForEachLoadedObject(true,
                                            [&](engine::GameObject& o)
                                            {
                                                if (o.Name() == "Tarvel")
                                                {
                                                    ++roots;
                                                }
                                            });
    EXPECT_EQ(roots, 1);
    EXPECT_TRUE(capture.Texts(engine::LogLevel::Warning).empty());
}

class FakeService : public tarvel::AbstractInitializable
{
public:
    // Makes the base class's completion report callable from the test, so it can choose the moment
    // on the manual clock.
    void Report() { InvokeOnServiceInitialized(tarvel::InitializationStatus::Success); }
};

TEST_F(StartupTest, InitObserverTimesModulesServicesAndTheWholeStartUp)
{
    engine::ManualClock clock;
    // The clock is installed by address and lives on this test's stack, so it must be uninstalled
    // before the test returns. That is done ahead of the first ASSERT, whose early return would
    // skip it.
    engine::Clock::Install(&clock);
    clock.SetMonotonicSeconds(2.0);
    tarvel::InitObserver observer;
    std::shared_ptr<const tarvel::ITarvelInitInfo> info;
    observer.OnInitDataReady().Add([&](std::shared_ptr<const tarvel::ITarvelInitInfo> i) { info = i; });

    observer.InitStarted();
    FakeService service;
    observer.SubscribeToInitializer(service, ModuleType::Analytics, "Svc");
    // A second subscription for the same service is ignored, as is the second Report below: the
    // log shows "Svc" once and "Twice" not at all.
    observer.SubscribeToInitializer(service, ModuleType::Analytics, "Twice");
    clock.Advance(0.25);
    service.Initialize(true);
    clock.Advance(0.25);
    service.Report();
    service.Report();
    observer.SetModuleUnitInitTime(ModuleType::Analytics, "Consent", 0.25f, true);
    observer.SetModuleInitTime(ModuleType::Analytics, 0.0f);
    clock.Advance(0.5);
    observer.InitCompleted();
    engine::Clock::Install(nullptr);

    // The figure after the plus is the unit's own time and the last one the time since
    // InitStarted. Svc starts at 2.25 and reports at 2.5, so it took 0.25 and ended 0.5 after the
    // start at 2.0.
    EXPECT_EQ(Messages(capture, engine::LogLevel::Info),
              (std::vector<std::string>{
                  "Start TarvelSDK initialization", "Svc time in AnalyticsModule (+0.25) 0.5",
                  "Consent time in AnalyticsModule (+0.25) 0.5",
                  "AnalyticsModule Initialization time: (+0.5) 0.5", "TarvelSDK initialization time 1"}));
    ASSERT_TRUE(info);
    // Taken when start-up begins, at 2.0, not when it completes at 3.0; the difference is the
    // InitTime of 1. Quarters and halves are exact in binary, so plain equality is enough here.
    EXPECT_EQ(info->TimeSinceStartup(), 2.0f);
    EXPECT_EQ(info->InitTime(), 1.0f);
    const tarvel::ModuleInfo& analytics = info->ModuleInfos().at(ModuleType::Analytics);
    EXPECT_EQ(analytics.Records().size(), 2u);
    // Only one of the two quarter-second records counts as user-dependent, otherwise this would be
    // 0.5.
    EXPECT_EQ(analytics.UserDependentTime(), 0.25f);
}

TEST_F(StartupTest, EntryPointsRunInOrderPerPhaseAndAFailureDoesNotStopTheOthers)
{
    using tarvel::ModuleEntryPoints;
    // Registered first but journaled last, because the phase decides before the order of
    // registration does.
    ModuleEntryPoints::RegisterAfterSceneLoad("After", [] { gJournal.push_back("after"); });
    ModuleEntryPoints::RegisterBeforeSceneLoad("First", [] { gJournal.push_back("first"); });
    // The exception must be caught per entry point and logged with the name and its text, so that
    // "Third" still runs.
    ModuleEntryPoints::RegisterBeforeSceneLoad("Broken", [] { throw std::runtime_error("no config"); });
    ModuleEntryPoints::RegisterBeforeSceneLoad("Third", [] { gJournal.push_back("third"); });

    ModuleEntryPoints::RunBeforeSceneLoad();
    EXPECT_EQ(gJournal, (std::vector<std::string>{"first", "third"}));
    ModuleEntryPoints::RunAfterSceneLoad();
    // Running a phase again does nothing: the journal gains no entries, and the single error below
    // shows that the failed entry point is not retried either.
    ModuleEntryPoints::RunBeforeSceneLoad();
    EXPECT_EQ(gJournal, (std::vector<std::string>{"first", "third", "after"}));
    EXPECT_EQ(Messages(capture, engine::LogLevel::Error),
              (std::vector<std::string>{"Module entry point Broken failed: no config"}));
}

}  // namespace
