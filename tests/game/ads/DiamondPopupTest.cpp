// The diamond popup: its animations on real time, the watch button's availability and the payout.
#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/AdvertController.h"
#include "game/ads/DiamondPopup.h"
#include "game/currency/DiamondManager.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "tests/game/support/ScriptedAds.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

// Binds a scripted advertising service, builds a popup by hand from a root, panel, fade and
// button, and runs one frame, after which the root must be hidden. The test then drives a whole
// cycle through Show, OnWatchAdClick and the scripted Reward, with frames in between for the
// animations. The service locator is reached statically, so TearDown takes the binding out again
// before the base fixture ends.
class DiamondPopupTest : public WalletFixture
{
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        ads = std::make_shared<ScriptedAds>();
        tarvel::Tarvel::ServiceLocator().Bind<tarvel::IAdvertisingManager>().FromInstance(ads);
        Make("Ads")->AddComponent<game::AdvertController>();
        engine::GameObject* holder = Make("DiamondPopup");
        // The holder stays inactive while the fields are filled, so the popup becomes active with
        // its root, panel, fade and button already set.
        holder->SetActive(false);
        popup = holder->AddComponent<game::DiamondPopup>();
        root = Make("Root");
        popup->popupRoot = root;
        popup->popupPanel = &Make("Panel", root)->GetTransform();
        popup->backgroundFade = Make("Fade", root)->AddComponent<engine::CanvasGroup>();
        popup->watchAdButton = Make("Watch", root)->AddComponent<engine::Button>();
        holder->SetActive(true);
        Frames(1);
    }
    void TearDown() override
    {
        tarvel::Tarvel::ServiceLocator().UnBind<tarvel::IAdvertisingManager>();
        WalletFixture::TearDown();
    }

    std::shared_ptr<ScriptedAds> ads;
    game::DiamondPopup* popup = nullptr;
    engine::GameObject* root = nullptr;
};

TEST_F(DiamondPopupTest, OpensOnRealTimePaysOnTheRewardAndCloses)
{
    EXPECT_FALSE(root->ActiveSelf());
    auto* wallet = Make("Diamonds")->AddComponent<game::DiamondManager>();
    engine::Time::SetTimeScale(0.0f);  // popups run on real time
    popup->Show();
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_TRUE(popup->watchAdButton->IsInteractable());
    // 40 frames of 1/120 s make a third of a second, enough for fade and scale to reach 1 while
    // scaled time stands still.
    Frames(40);
    EXPECT_NEAR(popup->backgroundFade->alpha, 1.0f, 1e-4f);
    EXPECT_NEAR(popup->popupPanel->LocalScale().x, 1.0f, 1e-4f);

    engine::LogCapture log;
    popup->OnWatchAdClick();
    ads->Reward();
    EXPECT_EQ(wallet->Diamonds(), 1);
    EXPECT_TRUE(log.Contains("[DiamondPopup] Выдано 1 алмазов за рекламу"));
    Frames(30);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FALSE(popup->IsShowing());
    engine::Time::SetTimeScale(1.0f);

    // Availability changes before Show, and the button is checked right after it with no frame
    // between, so Show itself must pick up the new state.
    ads->available = false;
    popup->Show();
    EXPECT_FALSE(popup->watchAdButton->IsInteractable());
}

}  // namespace
}  // namespace metatest
