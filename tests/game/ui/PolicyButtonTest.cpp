// The privacy buttons: the consent-form button shows only while a form is available, and each button
// reaches the consent facade.
#include "game/ui/PolicyButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/privacypolicy/IConsentManager.h"
#include "sdk/privacypolicy/IPrivacyPolicyService.h"
#include "sdk/privacypolicy/TarvelPrivacyPolicy.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

// A consent manager under the test's control: the test sets whether a form is available and reads
// back how often one was requested. The remaining methods give fixed answers or do nothing.
class FormManager : public tarvel::IConsentManager
{
public:
    bool available = false;
    int shown = 0;
    // The three events share one object. That is enough here because no test raises or tells them
    // apart.
    engine::Event<>& OnConsentStatusUpdate() override { return event; }
    engine::Event<>& OnConsentFormShowed() override { return event; }
    engine::Event<>& OnConsentFormClosed() override { return event; }
    std::string PluginVersion() const override { return "test"; }
    bool IsUserConsentRequired() const override { return true; }
    bool IsUserConsentMutable() const override { return true; }
    bool IsConsentFormAvailable() const override { return available; }
    // The co_return turns the empty body into a coroutine that ends without waiting for anything.
    // The other routines here do the same.
    engine::Routine Initialize() override { co_return; }
    engine::Routine LoadConsentForm() override { co_return; }
    engine::Routine ShowInitialConsentForm() override { co_return; }
    // Counts the request even when no form is available, so a missing availability check in the
    // button would show up as a count above 0.
    void TryShowUpdateConsentForm() override { ++shown; }
    void ResetConsentStatus() override {}
    engine::Event<> event;
};

// Records which page was requested instead of opening it. The order of the entries is the order of
// the calls.
class Links : public tarvel::IPrivacyPolicyService
{
public:
    std::vector<std::string> opened;
    std::string PrivacyPolicyLink() const override { return "privacy"; }
    std::string TermsOfUseLink() const override { return "terms"; }
    bool IsGdprAccepted() const override { return true; }
    bool IsTcfGdprAccepted() const override { return true; }
    bool IsTcfGdprNeeded() const override { return false; }
    engine::Routine InitializeGDPR() override { co_return; }
    void AcceptPrivacyPolicy() override {}
    void OpenPrivacyPolicyLink() override { opened.push_back("privacy"); }
    void OpenTermsOfUseLink() override { opened.push_back("terms"); }
    void AcceptTcfPrivacyPolicy() override {}
};

// Binds the two fakes in the global service locator for the length of one test. The fixture keeps
// shared pointers to the same instances, so a test can change them and read them after the button
// has gone through the facade.
class PolicyButtonTest : public WalletFixture
{
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        // The facade is static and outlives a test. It is reset before the new bindings and again
        // after they are removed, so that nothing held from one test's services carries over to
        // the next.
        tarvel::TarvelPrivacyPolicy::Reset();
        tarvel::Tarvel::ServiceLocator().Bind<tarvel::IConsentManager>().FromInstance(manager);
        tarvel::Tarvel::ServiceLocator().Bind<tarvel::IPrivacyPolicyService>().FromInstance(links);
    }
    void TearDown() override
    {
        // The bindings are removed before the base teardown, because the locator is global and
        // would otherwise still offer this test's fakes to later tests.
        tarvel::Tarvel::ServiceLocator().UnBind<tarvel::IConsentManager>();
        tarvel::Tarvel::ServiceLocator().UnBind<tarvel::IPrivacyPolicyService>();
        tarvel::TarvelPrivacyPolicy::Reset();
        WalletFixture::TearDown();
    }
    // Builds the panel inactive so that cmpButton is already assigned when the component is
    // enabled, which is when the button's visibility is decided.
    game::PolicyButton* MakeButtons()
    {
        engine::GameObject* object = Make("Policy");
        object->SetActive(false);
        auto* buttons = object->AddComponent<game::PolicyButton>();
        buttons->cmpButton = Make("Cmp", object);
        object->SetActive(true);
        return buttons;
    }
    std::shared_ptr<FormManager> manager = std::make_shared<FormManager>();
    std::shared_ptr<Links> links = std::make_shared<Links>();
};

TEST_F(PolicyButtonTest, TheConsentButtonShowsOnlyWhileAFormIsAvailable)
{
    game::PolicyButton* buttons = MakeButtons();
    EXPECT_FALSE(buttons->cmpButton->ActiveSelf());
    // Hiding the button is not the only guard: a direct call with no form available must not reach
    // the manager either.
    buttons->OpenCMP();
    EXPECT_EQ(manager->shown, 0);

    manager->available = true;
    // Changing the flag raises no event, so the panel is switched off and on to make it read the
    // availability again.
    buttons->GetGameObject().SetActive(false);
    buttons->GetGameObject().SetActive(true);
    EXPECT_TRUE(buttons->cmpButton->ActiveSelf());
    buttons->OpenCMP();
    EXPECT_EQ(manager->shown, 1);
}

TEST_F(PolicyButtonTest, TermsAndPrivacyOpenTheirPages)
{
    game::PolicyButton* buttons = MakeButtons();
    buttons->OpenTerms();
    buttons->OpenPrivacy();
    EXPECT_EQ(links->opened, (std::vector<std::string>{"terms", "privacy"}));
}

}  // namespace
}  // namespace metatest
