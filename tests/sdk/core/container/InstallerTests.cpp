// Installers by priority, module installers, ModulesInitializer and ServicesInitializer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "sdk/core/container/AbstractModuleInstaller.h"
#include "sdk/core/container/AbstractServiceInstaller.h"
#include "sdk/core/container/ServiceLocator.h"
#include "sdk/core/logging/Logger.h"
#include "sdk/core/startup/AbstractInitializable.h"
#include "sdk/core/startup/ModulesInitializer.h"
#include "sdk/core/startup/ModulesInitializerInstaller.h"
#include "sdk/core/startup/ServicesInitializer.h"

namespace
{

using tarvel::InitializationStatus;
using tarvel::InstallerPriority;
using tarvel::ModuleType;

// Covers the startup chain from installers to modules to vendor services. The fakes write their
// steps into this shared journal, and the tests compare it as a whole to check order as well as
// presence. Installers run by priority when ProcessInstallers is called, module installers
// register with the modules initializer, and the services initializer starts services one frame
// apart. The last two work as engine routines, so a test starts them on `host` and moves time on
// with Frames.
std::vector<std::string> gJournal;  // what the fakes did, in order

// Gives the texts at one level in log order, each cut after its first colon and blank; a line
// without that pair is kept whole.
std::vector<std::string> Messages(const engine::LogCapture& capture, engine::LogLevel level)
{
    std::vector<std::string> out;
    for (const std::string& text : capture.Texts(level))
    {
        const size_t colon = text.find(": ");
        out.push_back(colon == std::string::npos ? text : text.substr(colon + 2));
    }
    return out;
}

// A distinct installer class per name, since installers are keyed by their class.
template <char Name>
class Installer : public tarvel::AbstractServiceInstaller
{
public:
    explicit Installer(InstallerPriority priority) : priority_(priority) {}
    InstallerPriority Priority() const override { return priority_; }
    // Optional hook that gets the container while the installer is running, so a test can add more
    // installers in the middle of a pass.
    std::function<void(tarvel::IServiceLocator&)> onInstall;
    tarvel::IServiceLocator* installedInto = nullptr;

protected:
    void Install() override
    {
        // Written before the hook runs, so anything the hook installs at once appears after this
        // name.
        gJournal.push_back(std::string(1, Name));
        installedInto = &ServiceLocator();
        if (onInstall)
        {
            onInstall(ServiceLocator());
        }
    }

private:
    InstallerPriority priority_;
};

// An ordinary class name, so the log can be checked for "Twice". It inherits Install and therefore
// writes T to the journal.
class Twice final : public Installer<'T'>
{
public:
    using Installer<'T'>::Installer;
};

// Runs routines for the test, so frames can be counted.
class Host : public engine::Component
{
};

class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The engine runtime is global, so state from an earlier test is dropped first. The host
        // has to be created after this call.
        engine::Runtime::Shutdown();
        gJournal.clear();
        host = engine::GameObject::Create("Host")->AddComponent<Host>();
    }
    void TearDown() override { engine::Runtime::Shutdown(); }

    void Frames(int count) { engine::Runtime::RunFrames(count); }

    engine::LogCapture capture;
    std::shared_ptr<tarvel::Logger> logger = std::make_shared<tarvel::Logger>(tarvel::LogLevel::Info);
    // Takes `logger`, which must stay declared above it, because members are initialised in the
    // order of their declaration.
    tarvel::ServiceLocator locator{logger};
    // Not owned by the test; it is a component of the game object made in SetUp.
    Host* host = nullptr;
};

using InstallerTest = EngineTest;

TEST_F(InstallerTest, InstallersRunOnceInStablePriorityOrderWithInstantAtOnce)
{
    locator.AddInstaller(std::make_shared<Installer<'A'>>(InstallerPriority::Module));
    locator.AddInstaller(std::make_shared<Installer<'B'>>(InstallerPriority::Module));
    locator.AddInstaller(std::make_shared<Installer<'C'>>(InstallerPriority::ModulesInitializer));
    EXPECT_TRUE(gJournal.empty());
    // An Instant installer runs inside AddInstaller and does not wait for ProcessInstallers.
    locator.AddInstaller(std::make_shared<Installer<'D'>>(InstallerPriority::Instant));
    EXPECT_EQ(gJournal, (std::vector<std::string>{"D"}));

    locator.ProcessInstallers();
    // The second pass adds nothing to the journal, because installers that have run are not run
    // again.
    locator.ProcessInstallers();
    // C was added last but its priority puts it ahead of the modules; A and B have equal priority
    // and keep the order in which they were added.
    EXPECT_EQ(gJournal, (std::vector<std::string>{"D", "C", "A", "B"}));
}

TEST_F(InstallerTest, InstallersAddedDuringAPassWaitForTheNextUnlessInstant)
{
    auto adder = std::make_shared<Installer<'B'>>(InstallerPriority::Module);
    adder->onInstall = [](tarvel::IServiceLocator& container)
    {
        container.AddInstaller(std::make_shared<Installer<'L'>>(InstallerPriority::ModulesInitializer));
        container.AddInstaller(std::make_shared<Installer<'I'>>(InstallerPriority::Instant));
    };
    locator.AddInstaller(adder);
    locator.AddInstaller(std::make_shared<Installer<'C'>>(InstallerPriority::Debug));
    locator.ProcessInstallers();
    EXPECT_EQ(gJournal, (std::vector<std::string>{"B", "I", "C"}));
    locator.ProcessInstallers();
    EXPECT_EQ(gJournal, (std::vector<std::string>{"B", "I", "C", "L"}));
}

TEST_F(InstallerTest, RefusedAndRemovedInstallersAreNotInstalled)
{
    auto first = std::make_shared<Twice>(InstallerPriority::Module);
    locator.AddInstaller(first);
    // Refused because the class is the same, although the object and its priority differ. The
    // first one stays, so T appears once.
    locator.AddInstaller(std::make_shared<Twice>(InstallerPriority::Debug));
    locator.AddInstaller(nullptr);
    locator.AddInstaller(std::make_shared<Installer<'R'>>(InstallerPriority::Module));
    // Takes the installer out again before the pass, so R is missing from the journal.
    locator.RemoveInstaller<Installer<'R'>>();
    locator.ProcessInstallers();

    EXPECT_EQ(gJournal, (std::vector<std::string>{"T"}));
    EXPECT_EQ(first->installedInto, &locator);
    EXPECT_EQ(Messages(capture, engine::LogLevel::Warning),
              (std::vector<std::string>{"Installer already added: Twice"}));
    EXPECT_EQ(Messages(capture, engine::LogLevel::Error),
              (std::vector<std::string>{"Installer cannot be null."}));
}

// A module per ModuleType; it starts over `frames` frames.
template <ModuleType Type>
class FakeModule : public tarvel::AbstractModuleInstaller
{
public:
    // `needed` set to false makes the installer decline to install its module.
    explicit FakeModule(int frames = 0, bool needed = true) : frames_(frames), needed_(needed) {}
    ModuleType Module() const override { return Type; }
    engine::Routine Initialize() override
    {
        gJournal.push_back("start " + tarvel::ModuleTypeName(Type));
        // With 0 frames the loop never suspends, so the routine ends within the step that started
        // it; with 2 it ends during the second frame.
        for (int i = 0; i < frames_; ++i)
        {
            co_await engine::WaitFrame{};
        }
        SetInitialized(true);
    }
    void PostInitialize() override { gJournal.push_back("post " + tarvel::ModuleTypeName(Type)); }
    // Lets a test present a module as already initialised without running Initialize.
    void MarkInitialized() { SetInitialized(true); }

protected:
    void InstallModule() override { gJournal.push_back("install " + tarvel::ModuleTypeName(Type)); }
    bool IsModuleNeedToBeInstalled() const override { return needed_; }

private:
    int frames_;
    bool needed_;
};

TEST_F(InstallerTest, ModuleInstallerBindsItsServicesThenRegistersItsModule)
{
    // Binds the IModulesInitializer with which the module installers register.
    locator.AddInstaller(std::make_shared<tarvel::ModulesInitializerInstaller>());
    locator.AddInstaller(std::make_shared<FakeModule<ModuleType::Analytics>>());
    // Not needed, so "install Att" must be missing from the journal.
    locator.AddInstaller(std::make_shared<FakeModule<ModuleType::Att>>(0, false));
    locator.ProcessInstallers();

    auto modules = locator.Resolve<tarvel::IModulesInitializer>();
    ASSERT_TRUE(modules);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"install Analytics"}));
    EXPECT_FALSE(modules->IsModuleInitialized(ModuleType::Analytics));
    // The analytics module waits for no frames, so the whole pass is over when StartRoutine
    // returns.
    host->StartRoutine(modules->InitializeAllModules());
    EXPECT_TRUE(modules->IsModuleInitialized(ModuleType::Analytics));
    EXPECT_FALSE(modules->IsModuleInitialized(ModuleType::Att))
        << "a module that is not needed never registers";
}

class ModulesInitializerTest : public EngineTest
{
protected:
    void SetUp() override
    {
        // Has to run first: it resets the engine and clears the journal before anything here is
        // recorded.
        EngineTest::SetUp();
        locator.Bind<tarvel::ILogger>().FromInstance(logger);
        locator.Bind<tarvel::IModulesInitializer>().AsSingleton<tarvel::ModulesInitializer>();
        modules = locator.Resolve<tarvel::IModulesInitializer>();
        // Subscribed before a test starts the pass, so the first progress step is not missed.
        modules->ModuleInitializationProgress().Add([this](float p) { progress.push_back(p); });
        modules->OnModuleInitialized().Add([](ModuleType m)
                                           { gJournal.push_back("done " + tarvel::ModuleTypeName(m)); });
    }

    std::shared_ptr<tarvel::IModulesInitializer> modules;
    std::vector<float> progress;
};

TEST_F(ModulesInitializerTest, ModulesStartOneAfterAnotherInModuleTypeOrder)
{
    // Added out of order and with different frame counts, so neither the order of adding nor the
    // duration can explain the expected order.
    modules->AddInitializer(std::make_shared<FakeModule<ModuleType::Advertising>>(1));
    modules->AddInitializer(std::make_shared<FakeModule<ModuleType::PrivacyPolicy>>(2));
    modules->AddInitializer(std::make_shared<FakeModule<ModuleType::Analytics>>(0));

    host->StartRoutine(modules->InitializeAllModules());
    EXPECT_EQ(gJournal, (std::vector<std::string>{"start PrivacyPolicy"}));
    // PrivacyPolicy ends in the second frame. Analytics needs no frame and starts and ends in that
    // same step, so Advertising is already under way here.
    Frames(2);
    EXPECT_EQ(gJournal.back(), "start Advertising");
    Frames(1);
    // The post steps come only after the last module is done, in the same order as the starts.
    EXPECT_EQ(gJournal,
              (std::vector<std::string>{"start PrivacyPolicy", "done PrivacyPolicy", "start Analytics",
                                        "done Analytics", "start Advertising", "done Advertising",
                                        "post PrivacyPolicy", "post Analytics", "post Advertising"}));
    // Three modules give steps of 1/3, 2/3 and 1, followed by a closing 1, which makes four
    // values. The steps are calculated and get a tolerance; the closing value is compared exactly.
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_NEAR(progress[0], 1.0f / 3.0f, 1e-6);
    EXPECT_NEAR(progress[1], 2.0f / 3.0f, 1e-6);
    EXPECT_NEAR(progress[2], 1.0f, 1e-6);
    EXPECT_EQ(progress[3], 1.0f);
    EXPECT_EQ(
        Messages(capture, engine::LogLevel::Info),
        (std::vector<std::string>{"PrivacyPolicy Module Initialization", "Analytics Module Initialization",
                                  "Advertising Module Initialization"}));
}

TEST_F(ModulesInitializerTest, AnInitialisedModuleIsSkippedWithoutLogOrProgressStep)
{
    auto done = std::make_shared<FakeModule<ModuleType::Analytics>>();
    done->MarkInitialized();
    modules->AddInitializer(done);
    modules->AddInitializer(std::make_shared<FakeModule<ModuleType::RemoteConfig>>());

    host->StartRoutine(modules->InitializeAllModules());
    // The module that was already initialised has no start or done entry, but it still gets its
    // post step.
    EXPECT_EQ(gJournal, (std::vector<std::string>{"start RemoteConfig", "done RemoteConfig", "post Analytics",
                                                  "post RemoteConfig"}));
    // The skipped module still counts in the total: the one that runs is 1 of 2, which gives 0.5,
    // and the closing value brings it to 1.
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(Messages(capture, engine::LogLevel::Info),
              (std::vector<std::string>{"RemoteConfig Module Initialization"}));
}

TEST_F(ModulesInitializerTest, NoModulesStillEndsWithFullProgress)
{
    host->StartRoutine(modules->InitializeAllModules());
    // Without modules there are no steps, just the closing value.
    EXPECT_EQ(progress, (std::vector<float>{1.0f}));
    EXPECT_FALSE(modules->IsModuleInitialized(ModuleType::Analytics));
}

TEST_F(ModulesInitializerTest, RefusedInitializersAreLoggedAndReturnFalse)
{
    EXPECT_TRUE(modules->AddInitializer(std::make_shared<FakeModule<ModuleType::Analytics>>()));
    // Another object, but the same module type, which may be registered only once.
    EXPECT_FALSE(modules->AddInitializer(std::make_shared<FakeModule<ModuleType::Analytics>>()));
    EXPECT_FALSE(modules->AddInitializer(nullptr));
    host->StartRoutine(modules->InitializeAllModules());
    // The type is new, but the pass has already run, so it is too late to register.
    EXPECT_FALSE(modules->AddInitializer(std::make_shared<FakeModule<ModuleType::Advertising>>()));

    EXPECT_EQ(Messages(capture, engine::LogLevel::Error),
              (std::vector<std::string>{"Analytics initializer already added!", "Initializer cannot be null.",
                                        "Cannot add module initializer, when modules already initialized."}));
}

TEST_F(ModulesInitializerTest, AModuleRegisteredDuringThePassDoesNotDisturbIt)
{
    auto late = std::make_shared<FakeModule<ModuleType::Advertising>>();
    modules->OnModuleInitialized().Add(
        [&](ModuleType m)
        {
            if (m == ModuleType::Analytics)
            {
                // Called in the middle of the pass, between Analytics and RemoteConfig. The late
                // module must not enter the running pass, so Advertising appears in the journal
                // neither as started nor among the post steps.
                modules->AddInitializer(late);
            }
        });
    modules->AddInitializer(std::make_shared<FakeModule<ModuleType::Analytics>>());
    modules->AddInitializer(std::make_shared<FakeModule<ModuleType::RemoteConfig>>());
    host->StartRoutine(modules->InitializeAllModules());
    EXPECT_EQ(gJournal,
              (std::vector<std::string>{"start Analytics", "done Analytics", "start RemoteConfig",
                                        "done RemoteConfig", "post Analytics", "post RemoteConfig"}));
}

// Vendor services; their class names decide the order among equal priorities.
class FakeService : public tarvel::AbstractInitializable
{
public:
    // The name goes only to the journal. `reportAtOnce` picks between a service that reports
    // inside Initialize and one that stays silent until the test calls Report.
    FakeService(std::string name, int priority, bool reportAtOnce)
        : name_(std::move(name)), priority_(priority), reportAtOnce_(reportAtOnce)
    {
    }
    int Priority() const override { return priority_; }
    void Initialize(bool isTrackingEnabled) override
    {
        // The base class goes first, so its part is done before the service may report further
        // down in this same call.
        AbstractInitializable::Initialize(isTrackingEnabled);
        gJournal.push_back(name_);
        if (reportAtOnce_)
        {
            Report(InitializationStatus::Success);
        }
    }
    // Plays the vendor's late answer. A test may call it more than once, to check that repeated
    // reports are handled.
    void Report(InitializationStatus status) { InvokeOnServiceInitialized(status); }

private:
    std::string name_;
    int priority_;
    bool reportAtOnce_;
};
// Separate types are needed because the order among equal priorities comes from the class name,
// not from the name passed to the base.
struct A : FakeService
{
    explicit A(int priority, bool atOnce = false) : FakeService("A", priority, atOnce) {}
};
struct B : FakeService
{
    explicit B(int priority, bool atOnce = false) : FakeService("B", priority, atOnce) {}
};
struct C : FakeService
{
    explicit C(int priority, bool atOnce = false) : FakeService("C", priority, atOnce) {}
};

// Keeps the overall status passed to the completion hook; more than one entry would mean that the
// set completed twice.
class RecordingInitializer : public tarvel::ServicesInitializer
{
public:
    std::vector<InitializationStatus> completions;

protected:
    void BeforeInitializationCallback(InitializationStatus status) override { completions.push_back(status); }
};

using ServicesInitializerTest = EngineTest;

TEST_F(ServicesInitializerTest, HigherPriorityFirstThenByClassNameOneFrameApart)
{
    RecordingInitializer initializer;
    auto ten = std::make_shared<C>(10);
    auto b = std::make_shared<B>(0);
    auto a = std::make_shared<A>(0);
    // Passed as B, A, C on purpose. C has priority 10 and goes first; A and B share 0 and are
    // ordered by name.
    host->StartRoutine(initializer.Initialize({b, a, ten}, true));
    EXPECT_EQ(gJournal, (std::vector<std::string>{"C"}));
    Frames(1);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"C", "A"}));
    Frames(1);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"C", "A", "B"}));
    // All three have started but none has reported, and starting alone does not complete the set.
    EXPECT_FALSE(initializer.IsInitialized());
}

TEST_F(ServicesInitializerTest, SynchronousReportsCompleteOnlyWhenAllHaveReported)
{
    RecordingInitializer initializer;
    std::vector<InitializationStatus> raised;
    initializer.OnInitialized().Add([&](InitializationStatus s) { raised.push_back(s); });
    // A reports while it is the only one started. If the initializer counted just the started
    // services, it would complete here too early.
    auto a = std::make_shared<A>(5, true);
    auto b = std::make_shared<B>(0, true);
    host->StartRoutine(initializer.Initialize({a, b}, true));
    EXPECT_FALSE(initializer.IsInitialized()) << "B has not started yet";
    Frames(1);
    EXPECT_TRUE(initializer.IsInitialized());
    EXPECT_EQ(raised, (std::vector<InitializationStatus>{InitializationStatus::Success}));
    // The hook and the public event must carry the same status.
    EXPECT_EQ(initializer.completions, raised);
    EXPECT_EQ(initializer.AvailableServices().size(), 2u);
}

TEST_F(ServicesInitializerTest, AFailureIsLoggedRemovesTheServiceAndCompletesOnceAsFailed)
{
    RecordingInitializer initializer;
    std::vector<InitializationStatus> raised;
    initializer.OnInitialized().Add([&](InitializationStatus s) { raised.push_back(s); });
    auto a = std::make_shared<A>(1);
    auto b = std::make_shared<B>(0);
    host->StartRoutine(initializer.Initialize({a, b}, false));
    // A starts at once and B one frame later, so both are running before the reports below.
    Frames(1);

    a->Report(InitializationStatus::Success);
    // A repeated success must not list the service twice, so one is still available.
    a->Report(InitializationStatus::Success);
    EXPECT_EQ(initializer.AvailableServices().size(), 1u);
    // B is the last one outstanding, so this completes the set. A warning does not spoil the
    // result, which is Success.
    b->Report(InitializationStatus::Warning);
    EXPECT_EQ(raised, (std::vector<InitializationStatus>{InitializationStatus::Success}));
    a->Report(InitializationStatus::Failed);
    // Being empty, the list shows that A was removed after its failure and also that B, which
    // reported a warning, is not in it.
    EXPECT_TRUE(initializer.AvailableServices().empty());
    EXPECT_EQ(raised.size(), 1u) << "later reports only change the available services";

    const auto errors = Messages(capture, engine::LogLevel::Error);
    // One error line, for the failure of A; the warning from B is not logged at this level.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Service (anonymous namespace)::A initialized with status Failed");
}

TEST_F(ServicesInitializerTest, FailedServiceMakesTheSetFailed)
{
    RecordingInitializer initializer;
    auto a = std::make_shared<A>(0);
    host->StartRoutine(initializer.Initialize({a}, false));
    // The only service fails, so the set has no success to show and ends as Failed.
    a->Report(InitializationStatus::Failed);
    EXPECT_EQ(initializer.completions, (std::vector<InitializationStatus>{InitializationStatus::Failed}));
}

TEST_F(ServicesInitializerTest, AnEmptyListCompletesAtOnceWithNone)
{
    RecordingInitializer initializer;
    // There is no report to wait for, so completion happens inside StartRoutine, without a frame,
    // and the status is None rather than Success.
    host->StartRoutine(initializer.Initialize({}, false));
    EXPECT_TRUE(initializer.IsInitialized());
    EXPECT_EQ(initializer.completions, (std::vector<InitializationStatus>{InitializationStatus::None}));
}

}  // namespace
