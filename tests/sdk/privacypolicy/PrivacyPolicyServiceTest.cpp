// The privacy module's start-up through its real popup: which description the popup shows, one
// "Continue" press storing and saving both stages, the popup closing the frame after, the consent form
// after the popup, no popup once the stored state fits, and the links handed only as web addresses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/AssetStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/IWebPresenter.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/privacypolicy/AdMobConsentManager.h"
#include "sdk/privacypolicy/IPrivacyPolicyService.h"
#include "sdk/privacypolicy/PrivacyPolicyController.h"
#include "sdk/privacypolicy/PrivacyPolicyModuleInstaller.h"
#include "sdk/privacypolicy/PrivacyPolicyTexts.h"
#include "sdk/privacypolicy/PrivacyWindowView.h"
#include "tests/sdk/privacypolicy/ConsentFixture.h"

namespace consenttest
{
namespace
{

using vendors::ConsentStatus;

// Keeps every address it is handed, in order, instead of opening it, so a test can compare exactly
// what got through to the presenter.
class RecordingPresenter : public tarvel::IWebPresenter
{
public:
    void Show(std::string_view url) override { shown.emplace_back(url); }
    std::vector<std::string> shown;
};

class PrivacyPolicyServiceTest : public ConsentFixture
{
protected:
    // Binds the module (and, unless told not to, a consent manager over the stand-in) and resolves the
    // service.
    void Install(bool withConsentManager = true)
    {
        // Everything goes into the SDK's own locator, and the service is resolved only after
        // ProcessInstallers, because the installer added just before is what supplies it.
        tarvel::IServiceLocator& locator = tarvel::Tarvel::ServiceLocator();
        if (withConsentManager)
            locator.Bind<tarvel::IConsentManager>().FromInstance(
                std::static_pointer_cast<tarvel::IConsentManager>(
                    std::make_shared<tarvel::AdMobConsentManager>(platform)));
        locator.Bind<tarvel::IWebPresenter>().FromInstance(presenter);
        locator.AddInstaller(std::make_shared<tarvel::PrivacyPolicyModuleInstaller>());
        locator.ProcessInstallers();
        service = locator.Resolve<tarvel::IPrivacyPolicyService>();
        ASSERT_TRUE(service);
    }

    static engine::GameObject* Popup() { return engine::GameObject::Find("PrivacyPolicyPopup"); }
    // Gives null at each missing step: no popup object, no controller on it, or no current window.
    // Tests therefore assert on the result before they read a text or press a button.
    static tarvel::PrivacyWindowView* Window()
    {
        engine::GameObject* popup = Popup();
        auto* controller = popup ? popup->GetComponent<tarvel::PrivacyPolicyController>() : nullptr;
        return controller ? controller->CurrentWindow() : nullptr;
    }

    // Built once with the test object and not in SetUp, so calling SetUp again by hand keeps the
    // addresses recorded so far.
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    // Null until Install has resolved it.
    std::shared_ptr<tarvel::IPrivacyPolicyService> service;
};

TEST_F(PrivacyPolicyServiceTest, ThePopupAsksUntilContinueStoresWhatTheConsentSituationNeeds)
{
    const tarvel::PrivacyPolicyTexts texts = tarvel::PrivacyPolicyController::GetDefaultTexts();
    struct Case
    {
        const char* name;
        ConsentStatus status;
        int storedGdpr;
        std::string description;
        int tcfAfter;  // "TarvelTcfGDPR" after the press
        size_t forms;  // consent forms shown after the popup
    };
    // The last two columns move together: a required consent ends with the TCF stage stored as 1
    // and one form shown, a consent not required leaves both at 0. In the third row TarvelGDPR is
    // already 1, but the TCF stage is still open, so the popup returns with the update text.
    const Case cases[] = {
        {"consent not required", ConsentStatus::NotRequired, 0, texts.DefaultDescription, 0, 0},
        {"first launch where consent is required", ConsentStatus::Required, 0, texts.TcfDescription, 1, 1},
        {"accepted before consent could be given", ConsentStatus::Required, 1, texts.DefaultToTcfDescription,
         1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The framework runs these two once per test, not per row, so the loop repeats them.
        // Without that the 1 that the first row stores under TarvelGDPR would still be there for
        // the second, which is meant to be a first launch.
        TearDown();
        SetUp();
        if (c.storedGdpr)
            Store().SetInt("TarvelGDPR", c.storedGdpr);
        // Set before the module is installed and started, so the consent update during start-up
        // already ends in this row's status.
        platform->SetStatusAfterUpdate(c.status);
        Install();
        bool done = false;
        Run(service->InitializeGDPR(), &done);
        Frames(3);
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(Window()->_descriptionText->GetText(), c.description);
        EXPECT_EQ(Window()->_acceptButtonText->GetText(), "Continue");
        // Thirty frames without a press must change nothing: start-up stays unfinished, and the
        // consent form waits its turn behind the popup.
        Frames(30);
        EXPECT_FALSE(done) << "start-up waits for the player";
        EXPECT_EQ(platform->Calls().Count("ShowPrivacyOptionsForm"), 0u);

        Window()->AcceptButton()->Press();
        // The store is read before another frame runs, which proves that the press itself writes
        // and saves both stages and does not leave it to the popup's closing.
        EXPECT_EQ(Store().GetInt("TarvelGDPR"), 1);
        EXPECT_EQ(Store().GetInt("TarvelTcfGDPR"), c.tcfAfter);
        EXPECT_FALSE(Store().IsDirty()) << "the acceptance is saved at once";
        EXPECT_NE(Popup(), nullptr);
        Frames(1);
        EXPECT_EQ(Popup(), nullptr) << "the popup closes on the frame after the press";
        Frames(3);
        EXPECT_TRUE(done);
        EXPECT_EQ(platform->Calls().Count("ShowPrivacyOptionsForm"), c.forms);
        // One popup covers both stages, so the request is logged once even in the rows that store
        // two values.
        EXPECT_EQ(CountLogs(engine::LogLevel::Info, "Request GDPR"), 1);
    }
}

TEST_F(PrivacyPolicyServiceTest, NoPopupOnceTheStoredStateFits)
{
    // With both stages stored and the consent obtained nothing is left to ask, so start-up
    // finishes within three frames and nobody presses anything.
    Store().SetInt("TarvelGDPR", 1);
    Store().SetInt("TarvelTcfGDPR", 1);
    platform->SetStatusAfterUpdate(ConsentStatus::Obtained);
    Install();
    bool done = false;
    Run(service->InitializeGDPR(), &done);
    Frames(3);
    EXPECT_TRUE(done);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(CountLogs(engine::LogLevel::Info, "Request GDPR"), 0);
    EXPECT_EQ(platform->Calls().Count("ShowPrivacyOptionsForm"), 0u);
}

TEST_F(PrivacyPolicyServiceTest, WithoutAConsentManagerOnlyThePopupCounts)
{
    // No consent manager is bound, so the TCF stage is not needed: one press ends start-up,
    // TarvelTcfGDPR keeps 0 and the platform receives no calls.
    Install(false);
    bool done = false;
    Run(service->InitializeGDPR(), &done);
    Frames(2);
    ASSERT_NE(Window(), nullptr);
    EXPECT_FALSE(service->IsTcfGdprNeeded());
    Window()->AcceptButton()->Press();
    Frames(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(Store().GetInt("TarvelTcfGDPR"), 0);
    EXPECT_TRUE(platform->Calls().Calls().empty());
}

TEST_F(PrivacyPolicyServiceTest, LinksReachThePresenterOnlyAsWebAddresses)
{
    // The shipped settings carry the build's https links; fresh settings carry none.
    tarvel::Settings::SetInstance(engine::AssetStore::Load<tarvel::Settings>("resources/TarvelSDKSettings"));
    Install();
    // No completion flag is passed, since this part needs only the open popup and never presses
    // its accept button.
    Run(service->InitializeGDPR());
    Frames(3);
    ASSERT_NE(Window(), nullptr);
    // Both links are pressed without a frame in between, and the presenter must hold the addresses
    // at once, in the order of the presses.
    Window()->_privacyLinkButton->Press();
    Window()->_termsLinkButton->Press();
    EXPECT_EQ(presenter->shown, (std::vector<std::string>{"https://hillshot.example.com/privacy",
                                                          "https://hillshot.example.com/terms"}));

    // Starts over with fresh settings that hold no links. The presenter is replaced as well,
    // because the old one still holds the two addresses from above.
    TearDown();
    SetUp();
    presenter = std::make_shared<RecordingPresenter>();
    Install();
    // Called on the service directly, without a popup: the missing address is stopped by the http
    // and https check, logged once as an error, and never reaches the presenter.
    service->OpenPrivacyPolicyLink();
    EXPECT_TRUE(presenter->shown.empty());
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "only http and https addresses are opened"), 1);
}

}  // namespace
}  // namespace consenttest
