// The settings buttons' facade: without a consent manager or service every call is a safe no-op; with
// one, start-up wires the consent form's close through to the facade's event.
#include <gtest/gtest.h>

#include <memory>

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/privacypolicy/AdMobConsentManager.h"
#include "sdk/privacypolicy/TarvelPrivacyPolicy.h"
#include "tests/sdk/privacypolicy/ConsentFixture.h"

namespace consenttest
{
namespace
{

using tarvel::TarvelPrivacyPolicy;

using TarvelPrivacyPolicyTest = ConsentFixture;

TEST_F(TarvelPrivacyPolicyTest, WithoutTargetsEveryCallDoesNothing)
{
    // Neither Setup nor Initialize has run and nothing is bound, so the facade has nobody to pass
    // these calls to.
    EXPECT_FALSE(TarvelPrivacyPolicy::IsConsentFormAvailable());
    TarvelPrivacyPolicy::ShowUpdateConsentForm();
    TarvelPrivacyPolicy::ResetConsentFormStatus();
    TarvelPrivacyPolicy::ShowPrivacyPolicy();
    TarvelPrivacyPolicy::ShowTermsOfUse();
    // Gives anything put off to a later frame the chance to run before the platform's call list is
    // checked.
    Frames(2);
    EXPECT_TRUE(platform->Calls().Calls().empty());
}

TEST_F(TarvelPrivacyPolicyTest, StartUpForwardsTheConsentFormsClose)
{
    // The manager is bound and the facade set up before Initialize, so that start-up finds both
    // and can connect them.
    auto manager = std::make_shared<tarvel::AdMobConsentManager>(platform);
    tarvel::Tarvel::ServiceLocator().Bind<tarvel::IConsentManager>().FromInstance(
        std::static_pointer_cast<tarvel::IConsentManager>(manager));
    TarvelPrivacyPolicy::Setup();
    int closes = 0;
    TarvelPrivacyPolicy::OnConsentFormClosed().Add([&closes] { ++closes; });
    tarvel::Tarvel::Initialize();
    Frames(3);
    ASSERT_TRUE(tarvel::Tarvel::IsInitialized());

    // Set directly after start-up, without another consent update; the facade must already report
    // the form as available.
    platform->SetStatus(vendors::ConsentStatus::Obtained);
    EXPECT_TRUE(TarvelPrivacyPolicy::IsConsentFormAvailable());
    TarvelPrivacyPolicy::ShowUpdateConsentForm();
    Frames(3);
    // Exactly one: a second subscription along the way from the form to the facade would count the
    // close twice.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(CountLogs(engine::LogLevel::Info, "CMP form closed."), 1);
    TarvelPrivacyPolicy::ResetConsentFormStatus();
    EXPECT_EQ(platform->Calls().Count("ResetConsent"), 1u);
}

}  // namespace
}  // namespace consenttest
