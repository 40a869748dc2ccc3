// Tarvel: the SDK's static facade: the container, settings, logger and web presenter, the start-up
// state and its once-only events. The one Tarvel object owns the root scene object "Tarvel", which
// survives scene loads and carries the SDK's dispatchers. Main thread only, except the logger.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "sdk/core/startup/ModuleType.h"

namespace engine
{
class GameObject;
}

namespace tarvel
{

class IServiceLocator;
class ILogger;
class IWebPresenter;
class IInitObserver;
class Settings;

class Tarvel
{
public:
    static constexpr std::string_view SDK_VERSION = "2.13.0";
    static constexpr float InitializationProgressBeforeModulesInit = 0.1f;

    // Created on first use, with the root object and its services.
    static Tarvel& Instance();
    // Created on first use, with the core installers.
    static IServiceLocator& ServiceLocator();
    // The settings asset "TarvelSDKSettings" (built-in defaults, after one logged error, when missing).
    static tarvel::Settings& Settings();
    // The process-wide logger, at the level the logging settings give; the container's ILogger too.
    // Any thread may be the first to ask: exactly one logger is made.
    static ILogger& Logger();
    static std::shared_ptr<ILogger> LoggerPtr();
    // Resolved on first use and kept once found; empty while none is bound.
    static std::shared_ptr<IWebPresenter> WebPresenter();

    static bool IsInitialized();
    static float CurrentInitializationProgress();
    // Stores the value and raises InitializationProgress with it, changed or not.
    static void SetCurrentInitializationProgress(float progress);

    // Starts the SDK through the container's routine runner (a warning when already initialised).
    static void Initialize();
    // The same as a routine the caller waits on: it ends once start-up has completed.
    static engine::Routine InitializeEnumerator();
    // Runs the action now when initialised, else once start-up completes.
    static void InvokeAfterInitialize(std::function<void()> action);

    static engine::Event<>& OnInstanceCreated();
    static engine::OneShotEvent<>& OnInitializationStarted();  // raised once, then cleared
    static engine::OneShotEvent<>& OnInitialized();            // raised once, then cleared
    static engine::Event<float>& InitializationProgress();
    // Handlers present when the modules start are told of each module that finished.
    static engine::Event<ModuleType>& ModuleInitialized();

    // Tests only: destroys the root object and forgets every cached object, event and state.
    static void Reset();

    engine::GameObject* RootObject() const;
    IInitObserver& InitObserver() const { return *initObserver_; }

    Tarvel(const Tarvel&) = delete;
    Tarvel& operator=(const Tarvel&) = delete;
    ~Tarvel();

private:
    Tarvel() = default;
    void Build();
    engine::Routine InitializationRoutine();

    std::shared_ptr<IInitObserver> initObserver_;
    float initStartTime_ = 0.0f;  // the observer's time when the instance was made (s)
    bool isInitializationInvoked_ = false;
    engine::Ref<engine::GameObject> rootObject_;
};

}  // namespace tarvel
