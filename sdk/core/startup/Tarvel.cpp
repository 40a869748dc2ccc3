/*
 * Holds the facade's process-wide state and drives SDK start-up from first access to the
 * completion event. The first call of Instance builds the root object, its components and their
 * bindings; the service locator and the logger are likewise made on first use. Initialize hands
 * InitializationRoutine to a runner, while InitializeEnumerator awaits it directly. The routine
 * fills in default services, runs the installers, then the modules, and maps their progress onto
 * the overall figure before it raises the completion event. Reset replaces the state with a fresh
 * one.
 */
#include "sdk/core/startup/Tarvel.h"

#include <mutex>

#include "engine/core/GameObject.h"
#include "sdk/core/container/ServiceLocator.h"
#include "sdk/core/container/ServiceLocatorUtility.h"
#include "sdk/core/device/AppState.h"
#include "sdk/core/device/AppUtility.h"
#include "sdk/core/device/EngineEventsDispatcher.h"
#include "sdk/core/device/ILocalizationManager.h"
#include "sdk/core/device/IRoutineRunner.h"
#include "sdk/core/device/IScreenOrientationService.h"
#include "sdk/core/device/IWebPresenter.h"
#include "sdk/core/device/LocalizationManager.h"
#include "sdk/core/device/MainThreadDispatcher.h"
#include "sdk/core/device/NativeWebPresenter.h"
#include "sdk/core/device/RoutineRunner.h"
#include "sdk/core/device/ScreenOrientationService.h"
#include "sdk/core/device/ScreenUtility.h"
#include "sdk/core/logging/Logger.h"
#include "sdk/core/logging/LoggerInstaller.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/settings/SettingsInstaller.h"
#include "sdk/core/startup/IModulesInitializer.h"
#include "sdk/core/startup/InitObserver.h"
#include "sdk/core/startup/ModulesInitializerInstaller.h"
#include "sdk/core/utils/DefaultDataServiceMigrator.h"
#include "sdk/core/utils/IDataSaver.h"
#include "sdk/core/utils/IDataServiceMigration.h"
#include "sdk/core/utils/SettingsStoreDataSaver.h"

namespace tarvel
{

namespace
{

struct FacadeState
{
    std::shared_ptr<Tarvel> instance;
    std::shared_ptr<tarvel::ServiceLocator> serviceLocator;
    std::shared_ptr<IWebPresenter> webPresenter;
    float initializationProgress = 0.0f;
    bool isInitialized = false;
    engine::Event<> onInstanceCreated;
    engine::OneShotEvent<> onInitializationStarted;
    engine::OneShotEvent<> onInitialized;
    engine::Event<float> initializationProgressEvent;
    engine::Event<ModuleType> moduleInitialized;
};

FacadeState& State()
{
    static FacadeState state;
    return state;
}

// Kept apart from the facade state, under its own lock: the app-state listener and the ANR bridge may
// be the first to log, from native threads, while the main thread logs too.
struct LoggerSlot
{
    std::mutex mutex;
    std::shared_ptr<ILogger> logger;
};

LoggerSlot& TheLogger()
{
    static LoggerSlot slot;
    return slot;
}

// Components belong to their scene object; the container only refers to them.
template <class T>
std::shared_ptr<T> Unowned(T* component)
{
    // The aliasing constructor with an empty owner stores the address without a reference count,
    // so dropping the last copy destroys nothing. Such a pointer is good only while the component
    // exists.
    return std::shared_ptr<T>(std::shared_ptr<void>(), component);
}

}  // namespace

Tarvel::~Tarvel() = default;

Tarvel& Tarvel::Instance()
{
    FacadeState& state = State();
    if (!state.instance)
    {
        // Stored before it is built and announced, so that code reading Instance meanwhile finds this
        // object instead of making a second one.
        state.instance = std::shared_ptr<Tarvel>(new Tarvel());
        // Build binds State().instance, so it cannot run from the constructor, before that pointer
        // is set.
        state.instance->Build();
        state.onInstanceCreated.Invoke();
    }
    return *state.instance;
}

void Tarvel::Build()
{
    IServiceLocator& locator = ServiceLocator();

    engine::GameObject* root = engine::GameObject::Create("Tarvel");
    // The bindings below point at components of this object without owning them, so a scene change
    // must not destroy it.
    engine::GameObject::KeepAcrossLoads(root);
    rootObject_ = root;

    initObserver_ = std::make_shared<tarvel::InitObserver>();
    locator.Bind<IInitObserver>().FromInstance(initObserver_);
    // Starts the clock before the components are added, so their creation counts towards the
    // start-up time. The reading after it is the start of the Core module's time.
    initObserver_->InitStarted();
    initStartTime_ = initObserver_->CurrentTime();

    auto* mainThreadDispatcher = root->AddComponent<MainThreadDispatcher>();
    auto* engineEventsDispatcher = root->AddComponent<EngineEventsDispatcher>();
    auto* routineRunner = root->AddComponent<RoutineRunner>();
    auto* screenOrientationService = root->AddComponent<ScreenOrientationService>();

    locator.Bind<Tarvel>().FromInstance(State().instance);
    locator.Bind<MainThreadDispatcher>().FromInstance(Unowned(mainThreadDispatcher));
    locator.Bind<IEngineEventsDispatcher>().FromInstance(
        Unowned(static_cast<IEngineEventsDispatcher*>(engineEventsDispatcher)));
    locator.Bind<IRoutineRunner>().FromInstance(Unowned(static_cast<IRoutineRunner*>(routineRunner)));
    locator.Bind<IScreenOrientationService>().FromInstance(
        Unowned(static_cast<IScreenOrientationService*>(screenOrientationService)));
    locator.Bind<ScreenUtility>().AsSingleton<ScreenUtility>();

    AppState::Initialize();
}

engine::GameObject* Tarvel::RootObject() const
{
    return rootObject_.Get();
}

IServiceLocator& Tarvel::ServiceLocator()
{
    FacadeState& state = State();
    if (!state.serviceLocator)
    {
        // Stored before it is filled, so nested calls of ServiceLocator find this one instead of
        // building another.
        state.serviceLocator = std::make_shared<tarvel::ServiceLocator>(LoggerPtr());
        tarvel::ServiceLocator& locator = *state.serviceLocator;
        std::shared_ptr<tarvel::Settings> settings = tarvel::Settings::Instance();

        locator.Bind<AppUtility>().AsSingleton<AppUtility>();
        // The pointer leads to the logging part but shares ownership of the whole settings object,
        // which stays alive as long as the pointer is held.
        locator.AddInstaller(std::make_shared<LoggerInstaller>(
            std::shared_ptr<LoggingSettings>(settings, &settings->LoggingSettings()), LoggerPtr()));
        locator.AddInstaller(std::make_shared<SettingsInstaller>(settings));
        locator.AddInstaller(std::make_shared<ModulesInitializerInstaller>());
        locator.Bind<ILocalizationManager>().AsSingleton<LocalizationManager>();
    }
    return *state.serviceLocator;
}

tarvel::Settings& Tarvel::Settings()
{
    return *tarvel::Settings::Instance();
}

std::shared_ptr<ILogger> Tarvel::LoggerPtr()
{
    LoggerSlot& slot = TheLogger();
    std::shared_ptr<ILogger> created;
    {
        // Check and creation sit under one lock, so two threads that log first get the same
        // logger.
        std::lock_guard<std::mutex> lock(slot.mutex);
        if (slot.logger)
        {
            return slot.logger;
        }
        // Reading the level must not report a missing settings asset: the report goes through this very
        // logger, so it waits until the logger exists and the lock is released.
        const LogLevel level = tarvel::Settings::Instance(false)->LoggingSettings().CurrentLogLevel();
        created = std::make_shared<tarvel::Logger>(level);
        slot.logger = created;
    }
    tarvel::Settings::ReportIfMissing();
    return created;
}

ILogger& Tarvel::Logger()
{
    // The slot keeps the object alive after the temporary pointer is gone, so the reference holds
    // good until Reset; keep a LoggerPtr for longer use.
    return *LoggerPtr();
}

std::shared_ptr<IWebPresenter> Tarvel::WebPresenter()
{
    FacadeState& state = State();
    if (!state.webPresenter)
    {
        // A null result is not remembered: a call before a presenter is bound leaves the next call
        // to look again.
        state.webPresenter = ServiceLocator().Resolve<IWebPresenter>();
    }
    return state.webPresenter;
}

bool Tarvel::IsInitialized()
{
    return State().isInitialized;
}

float Tarvel::CurrentInitializationProgress()
{
    return State().initializationProgress;
}

void Tarvel::SetCurrentInitializationProgress(float progress)
{
    // Stored first, so a handler that reads CurrentInitializationProgress sees the value it was
    // called with.
    State().initializationProgress = progress;
    State().initializationProgressEvent.Invoke(progress);
}

engine::Event<>& Tarvel::OnInstanceCreated()
{
    return State().onInstanceCreated;
}
engine::OneShotEvent<>& Tarvel::OnInitializationStarted()
{
    return State().onInitializationStarted;
}
engine::OneShotEvent<>& Tarvel::OnInitialized()
{
    return State().onInitialized;
}
engine::Event<float>& Tarvel::InitializationProgress()
{
    return State().initializationProgressEvent;
}
engine::Event<ModuleType>& Tarvel::ModuleInitialized()
{
    return State().moduleInitialized;
}

void Tarvel::Initialize()
{
    if (IsInitialized())
    {
        Logger().LogWarning("Tarvel already initialized");
        return;
    }
    // Must precede the lookup, because building the instance is what binds IRoutineRunner.
    Tarvel& tarvel = Instance();
    std::shared_ptr<IRoutineRunner> runner = ServiceLocator().Resolve<IRoutineRunner>();
    if (!runner)
    {
        Logger().LogError("Tarvel initialization cannot start: IRoutineRunner is not bound");
        return;
    }
    runner->Run(tarvel.InitializationRoutine());
}

engine::Routine Tarvel::InitializeEnumerator()
{
    if (IsInitialized())
    {
        Logger().LogWarning("Tarvel already initialized");
        co_return;
    }
    co_await Instance().InitializationRoutine();
}

void Tarvel::InvokeAfterInitialize(std::function<void()> action)
{
    if (!action)
    {
        return;
    }
    // After start-up the action runs inside this call; before it, the action waits for the
    // one-time completion event.
    if (IsInitialized())
    {
        action();
        return;
    }
    OnInitialized().Add(std::move(action));
}

engine::Routine Tarvel::InitializationRoutine()
{
    // A second caller starts nothing and is held until IsInitialized turns true, so code that
    // awaits it can go on to use the SDK.
    if (isInitializationInvoked_)
    {
        Logger().LogWarning("Tarvel initialization has already begun");
        co_await engine::WaitUntil{[]
                                   {
                                       return IsInitialized();
                                   }};
        co_return;
    }
    // Without its settings asset the SDK would start on made-up values: start-up stops here, after the
    // one error reported when the asset was first looked for.
    if (tarvel::Settings::IsMissing())
    {
        // isInitializationInvoked_ is still false here, so a later call makes this check again
        // instead of waiting.
        co_return;
    }

    IServiceLocator& locator = ServiceLocator();
    if (!locator.Resolve<IWebPresenter>())
    {
        auto* presenter = rootObject_->AddComponent<NativeWebPresenter>();
        locator.Bind<IWebPresenter>().FromInstance(Unowned(static_cast<IWebPresenter*>(presenter)));
    }

    // Set before the event, so a handler that calls Initialize meets the check at the top instead
    // of starting a second run.
    isInitializationInvoked_ = true;
    OnInitializationStarted().InvokeAndClear();

    // Checked after the event, which gives its handlers a chance to bind their own data saver and
    // migration; the defaults fill only what is still unbound.
    if (!locator.Resolve<IDataSaver>())
    {
        locator.Bind<IDataSaver>().AsSingleton<SettingsStoreDataSaver>();
    }
    if (!locator.Resolve<IDataServiceMigration>())
    {
        auto migrator = std::make_shared<DefaultDataServiceMigrator>();
        migrator->SetPreviousDataSaver(locator.Resolve<IDataSaver>());
        locator.Bind<IDataServiceMigration>().FromInstance(migrator);
    }

    // ModulesInitializerInstaller is among the installers and binds IModulesInitializer, so the
    // lookup further down has to come after this.
    locator.ProcessInstallers();
    // Core's time runs from Build to this point, so it includes any wait between the first
    // Instance call and Initialize.
    initObserver_->SetModuleInitTime(ModuleType::Core, initStartTime_);
    SetCurrentInitializationProgress(InitializationProgressBeforeModulesInit);

    std::shared_ptr<IModulesInitializer> modules = ServiceLocatorUtility::ModulesInitializer(locator);
    if (!modules)
    {
        Logger().LogError("Tarvel initialization cannot go on: IModulesInitializer is not bound");
        co_return;
    }
    // Only the handlers present now are told of finished modules.
    const engine::Event<ModuleType> moduleHandlers = ModuleInitialized();
    modules->OnModuleInitialized().Add([moduleHandlers](ModuleType module)
                                       { moduleHandlers.Invoke(module); });
    // The modules fill 0.9 of the scale: their progress 0.5 reports the starting share plus 0.45.
    modules->ModuleInitializationProgress().Add(
        [](float progress)
        { SetCurrentInitializationProgress(InitializationProgressBeforeModulesInit + 0.9f * progress); });

    co_await modules->InitializeAllModules();
    co_await engine::WaitEndOfFrame{};

    // Handlers of this progress event and of OnInitDataReady still see IsInitialized false.
    SetCurrentInitializationProgress(1.0f);
    initObserver_->InitCompleted();
    // Set before the event, so a handler that calls InvokeAfterInitialize has its action run at
    // once instead of added to a list that is being cleared.
    State().isInitialized = true;
    OnInitialized().InvokeAndClear();
}

void Tarvel::Reset()
{
    FacadeState& state = State();
    if (state.instance)
    {
        if (engine::GameObject* root = state.instance->RootObject())
        {
            engine::Object::Destroy(root);
        }
    }
    AppState::Reset();
    // Moved out first, so that code run by Dispose or by destructors finds a fresh state instead
    // of one half torn down. The assignment is needed as well, since moving a bool or float leaves
    // the old value behind and isInitialized would stay true.
    FacadeState old = std::move(state);
    state = FacadeState();
    std::shared_ptr<ILogger> oldLogger;
    {
        LoggerSlot& slot = TheLogger();
        std::lock_guard<std::mutex> lock(slot.mutex);
        oldLogger = std::move(slot.logger);
    }
    if (old.serviceLocator)
    {
        old.serviceLocator->Dispose();
    }
    tarvel::Settings::Reset();
}

}  // namespace tarvel
