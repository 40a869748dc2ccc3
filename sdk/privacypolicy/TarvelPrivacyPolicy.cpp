/*
 * Forwards static calls to two services looked up in Tarvel's container, and passes the consent
 * manager's form closes on through an event of its own. A function-local static holds the kept
 * services and that event, so listeners can subscribe before a manager is bound. Setup hooks the
 * start-up event, whose handler attaches the forwarding listener to the manager.
 */
#include "sdk/privacypolicy/TarvelPrivacyPolicy.h"

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/privacypolicy/IConsentManager.h"
#include "sdk/privacypolicy/IPrivacyPolicyService.h"

namespace tarvel
{

namespace
{

struct FacadeState
{
    std::shared_ptr<IConsentManager> consentManager;
    std::shared_ptr<IPrivacyPolicyService> privacyPolicyService;
    engine::Event<> onConsentFormClosed;
};

FacadeState& State()
{
    static FacadeState state;
    return state;
}

void OnInitializationStarted()
{
    // The forwarding listener is added here and nowhere else, so the manager must be resolvable by
    // the time start-up raises its event.
    if (std::shared_ptr<IConsentManager> manager = TarvelPrivacyPolicy::ConsentManager())
        manager->OnConsentFormClosed().Add(
            []
            {
                Tarvel::Logger().LogInfo("CMP form closed.");
                // The event is reached through State() and nothing is captured, so the listener
                // stored in the manager does not keep that manager alive.
                State().onConsentFormClosed.Invoke();
            });
}

}  // namespace

engine::Event<>& TarvelPrivacyPolicy::OnConsentFormClosed()
{
    return State().onConsentFormClosed;
}

std::shared_ptr<IConsentManager> TarvelPrivacyPolicy::ConsentManager()
{
    FacadeState& state = State();
    // A failed lookup is not remembered: the pointer stays null and the next call asks the
    // container again.
    if (!state.consentManager)
        state.consentManager = Tarvel::ServiceLocator().Resolve<IConsentManager>();
    return state.consentManager;
}

std::shared_ptr<IPrivacyPolicyService> TarvelPrivacyPolicy::PrivacyPolicyService()
{
    FacadeState& state = State();
    if (!state.privacyPolicyService)
        state.privacyPolicyService = Tarvel::ServiceLocator().Resolve<IPrivacyPolicyService>();
    return state.privacyPolicyService;
}

bool TarvelPrivacyPolicy::IsConsentFormAvailable()
{
    std::shared_ptr<IConsentManager> manager = ConsentManager();
    return manager && manager->IsConsentFormAvailable();
}

void TarvelPrivacyPolicy::ShowUpdateConsentForm()
{
    if (std::shared_ptr<IConsentManager> manager = ConsentManager())
        manager->TryShowUpdateConsentForm();
}

void TarvelPrivacyPolicy::ResetConsentFormStatus()
{
    if (std::shared_ptr<IConsentManager> manager = ConsentManager())
        manager->ResetConsentStatus();
}

void TarvelPrivacyPolicy::ShowPrivacyPolicy()
{
    if (std::shared_ptr<IPrivacyPolicyService> service = PrivacyPolicyService())
        service->OpenPrivacyPolicyLink();
}

void TarvelPrivacyPolicy::ShowTermsOfUse()
{
    if (std::shared_ptr<IPrivacyPolicyService> service = PrivacyPolicyService())
        service->OpenTermsOfUseLink();
}

void TarvelPrivacyPolicy::Setup()
{
    // A one-shot event: the handler goes with the one raise.
    Tarvel::OnInitializationStarted().Add(&OnInitializationStarted);
}

void TarvelPrivacyPolicy::Reset()
{
    // Assigning over the same static object keeps references handed out by OnConsentFormClosed()
    // valid.
    State() = FacadeState();
}

}  // namespace tarvel
