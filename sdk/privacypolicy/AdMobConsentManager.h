// AdMobConsentManager: drives the consent platform for the privacy module: the consent-information
// update at start-up, loading and showing the initial and the update consent forms, and the report of
// every form episode to analytics (kept until analytics has started). Main thread only; the platform is
// told to answer through the main-thread queue.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "sdk/privacypolicy/IConsentManager.h"
#include "vendors/consent/ConsentError.h"
#include "vendors/consent/ConsentStatus.h"

namespace vendors
{
class IConsentPlatform;
}  // namespace vendors

namespace tarvel
{

class CmpInfo;
class IAnalyticsUserService;
class IInitObserver;
class IModulesInitializer;
enum class ModuleType : int;

class AdMobConsentManager : public IConsentManager
{
public:
    // The installed consent platform when none is given.
    explicit AdMobConsentManager(std::shared_ptr<vendors::IConsentPlatform> platform = nullptr);
    ~AdMobConsentManager() override;

    engine::Event<>& OnConsentStatusUpdate() override { return onConsentStatusUpdate_; }
    engine::Event<>& OnConsentFormShowed() override { return onConsentFormShowed_; }
    engine::Event<>& OnConsentFormClosed() override { return onConsentFormClosed_; }
    std::string PluginVersion() const override;
    bool IsUserConsentRequired() const override;
    bool IsUserConsentMutable() const override;
    bool IsConsentFormAvailable() const override;
    engine::Routine Initialize() override;
    engine::Routine LoadConsentForm() override;
    engine::Routine ShowInitialConsentForm() override;
    void TryShowUpdateConsentForm() override;
    void ResetConsentStatus() override;

    vendors::ConsentStatus Status() const;
    bool IsUpdateConsentFormShowing() const { return isUpdateConsentFormShowing_; }
    // The number the next consent form gets ("Tarvel.Cmp.FormNum", default 1).
    static int StoredFormNum();

private:
    engine::Routine UpdateConsentInfo();
    engine::Routine ShowUpdateConsentForm();
    void OnInitialFormClosed(const std::optional<vendors::ConsentError>& error);
    void OnUpdateFormClosed(const std::optional<vendors::ConsentError>& error);
    void ReportEpisode();
    void OnModuleInitialized(ModuleType module);
    bool IsAnalyticsInitialized();

    IInitObserver* Observer();
    IModulesInitializer* ModulesInitializer();
    IAnalyticsUserService* Analytics();

    std::shared_ptr<vendors::IConsentPlatform> platform_;
    std::shared_ptr<bool> alive_ =
        std::make_shared<bool>(true);  // platform answers after destruction are dropped
    bool consentForm_ = false;         // a loaded form is held
    bool isConsentInfoLoading_ = false;
    bool isConsentFormLoading_ = false;
    bool isInitialConsentFormPassed_ = false;
    bool isFirstFormLoading_ = true;
    bool isUpdateConsentFormShowing_ = false;
    bool isInitialized_ = false;
    std::shared_ptr<CmpInfo> currentCmpFormInfo_;
    std::shared_ptr<CmpInfo> cachedCmpFormInfo_;
    std::shared_ptr<IAnalyticsUserService> analytics_;
    std::shared_ptr<IModulesInitializer> modulesInitializer_;
    std::shared_ptr<IInitObserver> initObserver_;
    uint64_t moduleListener_ = 0;
    engine::Event<> onConsentStatusUpdate_;
    engine::Event<> onConsentFormShowed_;
    engine::Event<> onConsentFormClosed_;
};

}  // namespace tarvel
