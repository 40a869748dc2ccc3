/*
 * Holds start-up until the stored flags show that the player has accepted what the consent
 * situation asks for. InitializeGDPR prepares the consent manager, runs ShowGdpr and then requests
 * the initial consent form. The popup and the waiting routine meet only through the settings
 * store: the controller calls the accept methods, which write the flags, and ShowGdpr keeps
 * reading them. The consent manager decides whether the second, TCF flag counts at all.
 */
#include "sdk/privacypolicy/PrivacyPolicyService.h"

#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ObjectTemplate.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/IRoutineRunner.h"
#include "sdk/core/device/IWebPresenter.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/settings/PrivacyPolicySettings.h"
#include "sdk/core/startup/IInitObserver.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/privacypolicy/IConsentManager.h"
#include "sdk/privacypolicy/PrivacyPolicyController.h"
#include "sdk/privacypolicy/PrivacyPolicyKeys.h"
#include "vendors/platform/WebAddress.h"

namespace tarvel
{

namespace
{

// The module's own popup, used when the settings name none.
constexpr std::string_view kDefaultPopupTemplate = "templates/PrivacyPolicyPopup";

// A key that was never written reads as 0, which means not accepted.
bool IsSet(std::string_view key)
{
    return engine::SettingsStore::Current().GetInt(key, 0) != 0;
}

void Store(std::string_view key)
{
    // Saved at once: an acceptance lost to a crash would ask the player again.
    engine::SettingsStore& store = engine::SettingsStore::Current();
    store.SetInt(key, 1);
    store.Save();
}

}  // namespace

void PrivacyPolicyService::ResolveDependencies(IServiceLocator& serviceLocator)
{
    privacyPolicySettings_ = serviceLocator.Resolve<PrivacyPolicySettings>();
}

std::string PrivacyPolicyService::PrivacyPolicyLink() const
{
    return privacyPolicySettings_ ? privacyPolicySettings_->PrivacyPolicyLink() : std::string();
}

std::string PrivacyPolicyService::TermsOfUseLink() const
{
    return privacyPolicySettings_ ? privacyPolicySettings_->TermsLink() : std::string();
}

bool PrivacyPolicyService::IsGdprAccepted() const
{
    return IsSet(PrivacyPolicyKeys::Gdpr);
}

bool PrivacyPolicyService::IsTcfGdprAccepted() const
{
    return IsSet(PrivacyPolicyKeys::TcfGdpr);
}

// The manager is looked up in InitializeGDPR, so before that, or when none is bound, this is
// false. A stored TCF acceptance also makes it false, whatever the manager reports.
bool PrivacyPolicyService::IsTcfGdprNeeded() const
{
    return !IsTcfGdprAccepted() && consentManager_ && consentManager_->IsUserConsentMutable();
}

void PrivacyPolicyService::AcceptPrivacyPolicy()
{
    Store(PrivacyPolicyKeys::Gdpr);
}

// Has its own key, so a player who gave only the general acceptance can still be asked for the TCF
// stage.
void PrivacyPolicyService::AcceptTcfPrivacyPolicy()
{
    Store(PrivacyPolicyKeys::TcfGdpr);
}

void PrivacyPolicyService::OpenPrivacyPolicyLink()
{
    OpenLink(PrivacyPolicyLink(), "privacy policy");
}

void PrivacyPolicyService::OpenTermsOfUseLink()
{
    OpenLink(TermsOfUseLink(), "terms of use");
}

void PrivacyPolicyService::OpenLink(const std::string& link, const char* what)
{
    if (!vendors::IsWebAddress(link))
    {
        Tarvel::Logger().LogError(std::string("Refused to open the ") + what + " link '" + link +
                                  "': only http and https addresses are opened");
        return;
    }
    // Covers a call made before InitializeGDPR, or a presenter bound after it ran. If there is
    // still none, the request is dropped.
    if (!webPresenter_)
        webPresenter_ = Tarvel::ServiceLocator().Resolve<IWebPresenter>();
    if (webPresenter_)
        webPresenter_->Show(link);
}

engine::Routine PrivacyPolicyService::InitializeGDPR()
{
    IServiceLocator& locator = Tarvel::ServiceLocator();
    consentManager_ = locator.Resolve<IConsentManager>();
    webPresenter_ = locator.Resolve<IWebPresenter>();
    initObserver_ = locator.Resolve<IInitObserver>();
    // With no manager there is no TCF stage and no consent form, so only the general acceptance is
    // awaited.
    if (!consentManager_)
    {
        co_await ShowGdpr();
        co_return;
    }
    // Comes first because the check below and ShowGdpr both ask the manager whether consent is
    // mutable.
    co_await consentManager_->Initialize();
    if (consentManager_->IsUserConsentMutable())
        if (std::shared_ptr<IRoutineRunner> runner = locator.Resolve<IRoutineRunner>())
            runner->Run(consentManager_->LoadConsentForm());
    co_await ShowGdpr();
    // Comes after the popup, so the form is not requested before the player has accepted.
    co_await consentManager_->ShowInitialConsentForm();
}

engine::Routine PrivacyPolicyService::ShowGdpr()
{
    // The same condition ends the wait below. With the general flag at 1, the TCF flag at 0 and
    // mutable consent, it fails and the popup appears again.
    if (IsGdprAccepted() && !IsTcfGdprNeeded())
        co_return;
    Tarvel::Logger().LogInfo("Request GDPR");
    const float startTime = initObserver_ ? initObserver_->CurrentTime() : 0.0f;

    // Held as a Ref because the object may be destroyed by other code during the wait.
    engine::Ref<engine::GameObject> popup;
    std::shared_ptr<engine::ObjectTemplate> popupTemplate =
        privacyPolicySettings_ ? privacyPolicySettings_->PrivacyPolicyTemplate() : nullptr;
    if (!popupTemplate)
        popupTemplate = engine::AssetStore::LoadTemplate(kDefaultPopupTemplate);
    if (popupTemplate)
    {
        engine::GameObject* object = popupTemplate->Instantiate();
        // The wait can span a scene load, which would otherwise take the popup with it.
        engine::GameObject::KeepAcrossLoads(object);
        popup = object;
        if (!object->GetComponent<PrivacyPolicyController>())
            Tarvel::Logger().LogError("The privacy popup template has no PrivacyPolicyController");
    }
    else
    {
        // Start-up still waits: nothing may start before the player has accepted.
        Tarvel::Logger().LogError("No privacy popup template: nothing can be accepted");
    }

    // Checks the stored flags instead of listening for a click, so acceptance by any route ends
    // the wait.
    co_await engine::WaitUntil([this] { return IsGdprAccepted() && !IsTcfGdprNeeded(); });

    if (engine::GameObject* object = popup.Get())
        engine::Object::Destroy(object);
    // Reached only when acceptance was outstanding; the early return above reports no time.
    if (initObserver_)
        initObserver_->SetModuleUnitInitTime(ModuleType::PrivacyPolicy, "user_gdpr_time", startTime, true);
}

}  // namespace tarvel
