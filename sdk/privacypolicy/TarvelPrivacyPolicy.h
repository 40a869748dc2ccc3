// TarvelPrivacyPolicy: the static facade the game's settings buttons use: the consent-update form, the
// policy and terms pages, and the consent form's close event. Each call does nothing without its target.
#pragma once

#include <memory>

#include "engine/core/Event.h"

namespace tarvel
{

class IConsentManager;
class IPrivacyPolicyService;

class TarvelPrivacyPolicy
{
public:
    static engine::Event<>& OnConsentFormClosed();
    // Resolved from Tarvel's container on use and kept once found.
    static std::shared_ptr<IConsentManager> ConsentManager();
    static std::shared_ptr<IPrivacyPolicyService> PrivacyPolicyService();

    static bool IsConsentFormAvailable();
    static void ShowUpdateConsentForm();
    static void ResetConsentFormStatus();
    static void ShowPrivacyPolicy();
    static void ShowTermsOfUse();

    // Before the first scene: waits for start-up to forward the consent manager's form closes.
    static void Setup();

    // Tests only: forgets the kept services and every listener.
    static void Reset();
};

}  // namespace tarvel
