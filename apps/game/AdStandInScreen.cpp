#include "apps/game/AdStandInScreen.h"

#include <cmath>
#include <string>

#include "apps/game/StandInOverlay.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vendors/mediation/MediationSdkStandIn.h"

namespace gameapp
{

void AdStandInScreen::Install(std::shared_ptr<vendors::MediationSdkStandIn> sdk)
{
    engine::GameObject* holder = engine::GameObject::Create("AdStandIn");
    // The polling runs on this object, so without this a scene change would take the ad screen
    // away.
    engine::GameObject::KeepAcrossLoads(holder);
    auto* screen = holder->AddComponent<AdStandInScreen>();
    screen->sdk_ = std::move(sdk);
    screen->Build();
}

void AdStandInScreen::Build()
{
    engine::GameObject* overlay = standin::Create(&GetGameObject(), "AdOverlay");
    standin::Label(overlay, "AdTitle", {0.0f, 0.55f}, {1.0f, 0.75f}, "Ad", 120.0f);
    countdownText_ = standin::Label(overlay, "AdCountdown", {0.0f, 0.42f}, {1.0f, 0.55f}, "", 60.0f);
    const engine::Color grey{0.25f, 0.25f, 0.3f, 1.0f};
    engine::Button* skip =
        standin::MakeButton(overlay, "AdSkipButton", "Skip", grey, {0.3f, 0.2f}, {0.7f, 0.28f});
    // Shares its rectangle with the skip button; OnUpdate keeps just one of the two active at a
    // time.
    engine::Button* close =
        standin::MakeButton(overlay, "AdCloseButton", "Close", grey, {0.3f, 0.2f}, {0.7f, 0.28f});
    skip->onClick.AddListener([this] { Finish(false); });
    close->onClick.AddListener([this] { Finish(true); });
    skipButton_ = &skip->GetGameObject();
    closeButton_ = &close->GetGameObject();
    overlay->SetActive(false);
    overlay_ = overlay;
}

void AdStandInScreen::OnUpdate()
{
    if (!sdk_ || !overlay_)
        return;
    if (sdk_->IsShowing() && !showing_)
    {
        showing_ = true;
        remaining_ = kCountdown;
        overlay_->SetActive(true);
        skipButton_->SetActive(true);
        closeButton_->SetActive(false);
        engine::Log::Info("game: stand-in ad shown for " + sdk_->ShowingPlacement());
    }
    else if (!sdk_->IsShowing() && showing_)
    {
        showing_ = false;
        overlay_->SetActive(false);
    }
    if (!showing_)
        return;
    // Unscaled time keeps counting while the game's time scale is zero. The text rounds up: 2.4 s
    // left reads 3, 0.2 s left reads 1.
    remaining_ -= engine::Time::UnscaledDeltaTime();
    if (remaining_ <= 0.0f)
    {
        skipButton_->SetActive(false);
        closeButton_->SetActive(true);
        countdownText_->SetText("");
    }
    else
    {
        countdownText_->SetText(std::to_string(static_cast<int>(std::ceil(remaining_))));
    }
}

void AdStandInScreen::Finish(bool watched)
{
    if (!showing_)
        return;
    // Cleared before FinishShow, so that a show started from within that call is seen as a new one
    // by the next OnUpdate.
    showing_ = false;
    overlay_->SetActive(false);
    sdk_->FinishShow(watched && remaining_ <= 0.0f);
}

}  // namespace gameapp
