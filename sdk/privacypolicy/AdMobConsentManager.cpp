/*
 * Runs the consent flow as coroutines over a callback-based platform. Each step raises a flag,
 * calls the platform and waits on that flag; the platform's answer arrives in a lambda that
 * changes the flag and so lets the routine go on. Initialize has to come first, since it routes
 * those answers to the main thread and fetches the consent status that the form routines branch
 * on. A shown form carries a numbered CmpInfo, which the close handler completes and sends to
 * analytics, or keeps until the analytics module reports that it is initialized.
 */
#include "sdk/privacypolicy/AdMobConsentManager.h"

#include <utility>

#include "engine/base/SettingsStore.h"
#include "engine/base/TextFormat.h"
#include "sdk/analytics/user/IAnalyticsUserService.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/container/ServiceLocatorUtility.h"
#include "sdk/core/device/IRoutineRunner.h"
#include "sdk/core/device/MainThreadDispatcher.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/IInitObserver.h"
#include "sdk/core/startup/IModulesInitializer.h"
#include "sdk/core/startup/ModuleType.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/privacypolicy/CmpInfo.h"
#include "sdk/privacypolicy/PrivacyPolicyKeys.h"
#include "vendors/consent/ConsentPlatforms.h"
#include "vendors/consent/IConsentPlatform.h"

namespace tarvel
{

using vendors::ConsentError;
using vendors::ConsentStatus;

namespace
{

void Log(const std::string& message)
{
    Tarvel::Logger().LogInfo(message);
}

std::string StatusName(ConsentStatus status)
{
    return vendors::ConsentStatusName(status);
}

}  // namespace

// A platform passed in wins over the installed one, which is looked up once, here.
AdMobConsentManager::AdMobConsentManager(std::shared_ptr<vendors::IConsentPlatform> platform)
    : platform_(platform ? std::move(platform) : vendors::ConsentPlatforms::Current())
{
}

// The listener added in Initialize captures this, so it must be gone before the object is. An id
// of 0 means none is registered: Initialize never added one, or OnModuleInitialized has already
// removed it.
AdMobConsentManager::~AdMobConsentManager()
{
    if (modulesInitializer_ && moduleListener_ != 0)
        modulesInitializer_->OnModuleInitialized().Remove(moduleListener_);
}

std::string AdMobConsentManager::PluginVersion() const
{
    return platform_->Version();
}

ConsentStatus AdMobConsentManager::Status() const
{
    return platform_->Status();
}

bool AdMobConsentManager::IsUserConsentRequired() const
{
    return Status() == ConsentStatus::Required;
}

// Obtained counts as well as Required, because a user who has already answered may change the
// answer. ShowUpdateConsentForm loads a form for the same two statuses.
bool AdMobConsentManager::IsUserConsentMutable() const
{
    return Status() == ConsentStatus::Obtained || Status() == ConsentStatus::Required;
}

bool AdMobConsentManager::IsConsentFormAvailable() const
{
    return platform_->IsConsentFormAvailable();
}

// Reading does not advance the number; ReportEpisode does that when a form closes. With nothing
// stored the first form is 1, its close stores 2, and the next form is 2.
int AdMobConsentManager::StoredFormNum()
{
    return engine::SettingsStore::Current().GetInt(PrivacyPolicyKeys::CmpFormNum, 1);
}

// Resolved on first use and then kept; while the locator has none, each call asks again. The raw
// pointer is owned by the member, and callers must handle null.
IInitObserver* AdMobConsentManager::Observer()
{
    if (!initObserver_)
        initObserver_ = Tarvel::ServiceLocator().Resolve<IInitObserver>();
    return initObserver_.get();
}

IModulesInitializer* AdMobConsentManager::ModulesInitializer()
{
    if (!modulesInitializer_)
        modulesInitializer_ = ServiceLocatorUtility::ModulesInitializer(Tarvel::ServiceLocator());
    return modulesInitializer_.get();
}

IAnalyticsUserService* AdMobConsentManager::Analytics()
{
    if (!analytics_)
        analytics_ = Tarvel::ServiceLocator().Resolve<IAnalyticsUserService>();
    return analytics_.get();
}

engine::Routine AdMobConsentManager::Initialize()
{
    if (isInitialized_)
        co_return;
    // Set before the first wait, so a second call made while the update is still running returns
    // at once instead of adding another listener. That second call does not wait for the update to
    // finish.
    isInitialized_ = true;
    IInitObserver* observer = Observer();
    // Remembered so that an observer which appears only during the update is not given a start
    // time of 0.
    const bool timed = observer != nullptr;
    const float startTime = timed ? observer->CurrentTime() : 0.0f;
    Log("Start initializing AdMobConsentManager");
    if (IModulesInitializer* modules = ModulesInitializer())
        moduleListener_ =
            modules->OnModuleInitialized().Add([this](ModuleType module) { OnModuleInitialized(module); });
    // Must precede the first request: the flags below are plain bools without a lock and rely on
    // answers arriving on the main thread.
    platform_->RaiseCallbacksOnMainThread([](std::function<void()> action)
                                          { MainThreadDispatcher::Enqueue(std::move(action)); });
    co_await UpdateConsentInfo();
    if (timed)
        if (IInitObserver* o = Observer())
            o->SetModuleUnitInitTime(ModuleType::PrivacyPolicy, "admob_consent_init_time", startTime, false);
}

engine::Routine AdMobConsentManager::UpdateConsentInfo()
{
    // A caller that arrives during a running update sends no second request and just waits for the
    // same answer.
    if (!isConsentInfoLoading_)
    {
        // Raised before the request, so an answer delivered during the call itself is not
        // overwritten and the wait below can end.
        isConsentInfoLoading_ = true;
        // alive_ dies with the manager, so an expired pointer tells the lambda that its captured
        // this is gone. The check has to come before any member is touched.
        std::weak_ptr<bool> alive = alive_;
        platform_->RequestConsentInfoUpdate(
            false,
            [this, alive](const std::optional<ConsentError>& error)
            {
                if (alive.expired())
                    return;
                // Cleared on failure too, otherwise the waiting routines would never resume.
                isConsentInfoLoading_ = false;
                const std::string prefix = "AdMobConsentManager: OnInitializeConsentInfo: ";
                if (error)
                    Log(prefix + "Failed with" +
                        engine::TextFormat::Format("ErrorCode: {0} and Message: {1}", error->code,
                                                   error->message));
                else
                    Log(prefix +
                        engine::TextFormat::Format("Success with Status: {0}", StatusName(Status())));
                // Consent that is already Obtained counts as a passed initial form, so
                // ShowInitialConsentForm has nothing to ask. Any other status, also after an
                // error, leaves it false.
                isInitialConsentFormPassed_ = Status() == ConsentStatus::Obtained;
            });
    }
    co_await engine::WaitWhile([this] { return isConsentInfoLoading_; });
}

// Starts a load unless one is running, and finishes when the load has been answered, not
// necessarily with success; callers check consentForm_ afterwards. A form already held does not
// prevent a new load.
engine::Routine AdMobConsentManager::LoadConsentForm()
{
    bool first = false;
    float startTime = 0.0f;
    if (!isConsentFormLoading_)
    {
        if (isFirstFormLoading_)
        {
            first = true;
            // Cleared as soon as the first load starts, so later loads and callers joining this
            // one are not timed.
            isFirstFormLoading_ = false;
            if (IInitObserver* observer = Observer())
                startTime = observer->CurrentTime();
        }
        Log("AdMobConsentManager: Start loading consent form");
        isConsentFormLoading_ = true;
        std::weak_ptr<bool> alive = alive_;
        platform_->LoadConsentForm(
            [this, alive](bool loaded, const std::optional<ConsentError>& error)
            {
                if (alive.expired())
                    return;
                // Overwrites the earlier result: a failed reload also drops a form that was held
                // before.
                consentForm_ = loaded;
                isConsentFormLoading_ = false;
                const std::string prefix = "AdMobConsentManager: OnConsentFormLoaded: ";
                const std::string status =
                    engine::TextFormat::Format("ConsentStatus: {0}", StatusName(Status()));
                if (error)
                    Log(prefix +
                        "Form failed to load: " + engine::TextFormat::Format("Code: {0} ", error->code) +
                        "Message: " + error->message + " " + status);
                else
                    Log(prefix + "Success with " + status);
            });
    }
    co_await engine::WaitWhile([this] { return isConsentFormLoading_; });
    if (first)
        if (IInitObserver* observer = Observer())
            observer->SetModuleUnitInitTime(ModuleType::PrivacyPolicy, "admob_consent_form_load_time",
                                            startTime, false);
}

engine::Routine AdMobConsentManager::ShowInitialConsentForm()
{
    if (Status() != ConsentStatus::Required || isInitialConsentFormPassed_)
        co_return;
    if (!consentForm_ || !IsConsentFormAvailable())
        co_await LoadConsentForm();
    // Checked again because the load may have failed. Leaving here creates no CmpInfo, so no form
    // number is used up, and the form does not count as passed.
    if (!consentForm_ || !IsConsentFormAvailable())
        co_return;
    IInitObserver* observer = Observer();
    const float startTime = observer ? observer->CurrentTime() : 0.0f;
    // Created just before showing, since its constructor starts the clock for the episode's
    // duration.
    currentCmpFormInfo_ = std::make_shared<CmpInfo>(StoredFormNum());
    std::weak_ptr<bool> alive = alive_;
    platform_->ShowPrivacyOptionsForm(
        [this, alive](const std::optional<ConsentError>& error)
        {
            if (!alive.expired())
                OnInitialFormClosed(error);
        });
    // OnInitialFormClosed sets this flag for a form closed normally and for one that failed to
    // show, so start-up resumes either way.
    co_await engine::WaitUntil([this] { return isInitialConsentFormPassed_; });
    if (IInitObserver* o = Observer())
        o->SetModuleUnitInitTime(ModuleType::PrivacyPolicy, "user_consent_time", startTime, true);
}

// Releases the routine waiting in ShowInitialConsentForm, then tells listeners about the close
// before the status update. The episode is reported last, after the listeners have run.
void AdMobConsentManager::OnInitialFormClosed(const std::optional<ConsentError>& error)
{
    // A form that could not be shown counts as passed: start-up must go on.
    isInitialConsentFormPassed_ = true;
    onConsentFormClosed_.Invoke();
    onConsentStatusUpdate_.Invoke();
    const std::string prefix = "AdMobConsentManager: OnCloseInitialConsentForm: ";
    const std::string status = engine::TextFormat::Format("ConsentStatus: {0}", StatusName(Status()));
    if (error)
        Log(prefix + engine::TextFormat::Format("Code: {0} ", error->code) + "Message: " + error->message +
            status);
    else
        Log(prefix + status);
    ReportEpisode();
}

void AdMobConsentManager::TryShowUpdateConsentForm()
{
    std::shared_ptr<IRoutineRunner> runner = Tarvel::ServiceLocator().Resolve<IRoutineRunner>();
    // The routine is created only when there is a runner, so without one the showing flag stays
    // untouched.
    if (runner)
        runner->Run(ShowUpdateConsentForm());
}

engine::Routine AdMobConsentManager::ShowUpdateConsentForm()
{
    if (isUpdateConsentFormShowing_)
        co_return;
    // Held from before the first wait until the form closes, so a request made during loading or
    // showing is ignored.
    isUpdateConsentFormShowing_ = true;
    if (Status() == ConsentStatus::Unknown)
        co_await UpdateConsentInfo();
    // Loads afresh even if a form is held, unlike the initial form, which reuses one that is
    // available.
    if (Status() == ConsentStatus::Obtained || Status() == ConsentStatus::Required)
        co_await LoadConsentForm();
    if (!consentForm_ || !IsConsentFormAvailable())
    {
        // Nothing was shown: a later request must be able to try again.
        isUpdateConsentFormShowing_ = false;
        co_return;
    }
    onConsentFormShowed_.Invoke();
    const int formNum = StoredFormNum();
    if (IAnalyticsUserService* analytics = Analytics())
        analytics->SendTryShowUpdateCmp(formNum);
    currentCmpFormInfo_ = std::make_shared<CmpInfo>(formNum);
    std::weak_ptr<bool> alive = alive_;
    platform_->ShowPrivacyOptionsForm(
        [this, alive](const std::optional<ConsentError>& error)
        {
            if (!alive.expired())
                OnUpdateFormClosed(error);
        });
    co_await engine::WaitWhile([this] { return isUpdateConsentFormShowing_; });
}

void AdMobConsentManager::OnUpdateFormClosed(const std::optional<ConsentError>& error)
{
    // Lowered before the events, so listeners already see IsUpdateConsentFormShowing() as false.
    isUpdateConsentFormShowing_ = false;
    onConsentFormClosed_.Invoke();
    onConsentStatusUpdate_.Invoke();
    const std::string status = engine::TextFormat::Format("ConsentStatus: {0}", StatusName(Status()));
    if (error)
        Log("AdMobConsentManager: OnCloseUpdateConsentForm: " +
            engine::TextFormat::Format("Code: {0} ", error->code) + "Message: " + error->message + status);
    else
        Log("AdMobConsentManager: OnCloseUpdateConsentForm:" + status);
    ReportEpisode();
}

void AdMobConsentManager::ReportEpisode()
{
    // Taking the record out makes a repeated close report find nothing and return, without
    // advancing the number again.
    std::shared_ptr<CmpInfo> info = std::exchange(currentCmpFormInfo_, nullptr);
    if (!info)
        return;
    // Done at close, when the stored strings and the elapsed time belong to the finished form.
    info->Update();
    // Saved at once: a crash right after the form must not reuse its number.
    engine::SettingsStore& store = engine::SettingsStore::Current();
    store.SetInt(PrivacyPolicyKeys::CmpFormNum, StoredFormNum() + 1);
    store.Save();
    if (IsAnalyticsInitialized())
    {
        if (IAnalyticsUserService* analytics = Analytics())
            analytics->SendCmpClosed(*info);
    }
    else
    {
        // Kept for OnModuleInitialized, which sends it once analytics is up.
        cachedCmpFormInfo_ = info;
    }
}

bool AdMobConsentManager::IsAnalyticsInitialized()
{
    IModulesInitializer* modules = ModulesInitializer();
    // With no initializer to ask, analytics counts as not started and the record is kept.
    return modules && modules->IsModuleInitialized(ModuleType::Analytics);
}

void AdMobConsentManager::OnModuleInitialized(ModuleType module)
{
    if (module != ModuleType::Analytics)
        return;
    if (modulesInitializer_)
        modulesInitializer_->OnModuleInitialized().Remove(moduleListener_);
    // Other modules return above, so the listener stays until analytics arrives and then removes
    // itself; 0 tells the destructor that nothing is left to remove.
    moduleListener_ = 0;
    if (std::shared_ptr<CmpInfo> info = std::exchange(cachedCmpFormInfo_, nullptr))
        if (IAnalyticsUserService* analytics = Analytics())
            analytics->SendCmpClosed(*info);
}

void AdMobConsentManager::ResetConsentStatus()
{
    platform_->ResetConsent();
}

}  // namespace tarvel
