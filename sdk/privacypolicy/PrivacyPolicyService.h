// PrivacyPolicyService: the privacy module's start-up: consent-manager initialisation, the SDK's privacy
// popup until the stored acceptance fits the consent situation, then the platform's initial consent
// form. Acceptance is stored in the settings store and saved at once.
#pragma once

#include <memory>
#include <string>

#include "sdk/core/container/IResolvable.h"
#include "sdk/privacypolicy/IPrivacyPolicyService.h"

namespace tarvel
{

class IConsentManager;
class IInitObserver;
class IWebPresenter;
class PrivacyPolicySettings;

class PrivacyPolicyService : public IPrivacyPolicyService, public IResolvable
{
public:
    void ResolveDependencies(IServiceLocator& serviceLocator) override;

    std::string PrivacyPolicyLink() const override;
    std::string TermsOfUseLink() const override;
    bool IsGdprAccepted() const override;
    bool IsTcfGdprAccepted() const override;
    bool IsTcfGdprNeeded() const override;
    engine::Routine InitializeGDPR() override;
    void AcceptPrivacyPolicy() override;
    void OpenPrivacyPolicyLink() override;
    void OpenTermsOfUseLink() override;
    void AcceptTcfPrivacyPolicy() override;

    engine::Routine ShowGdpr();

private:
    // Only web addresses reach the presenter; anything else is refused with an error.
    void OpenLink(const std::string& link, const char* what);

    std::shared_ptr<PrivacyPolicySettings> privacyPolicySettings_;
    std::shared_ptr<IConsentManager> consentManager_;
    std::shared_ptr<IWebPresenter> webPresenter_;
    std::shared_ptr<IInitObserver> initObserver_;
};

}  // namespace tarvel
