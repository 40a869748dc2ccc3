#include "apps/game/AdStandInScreen.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vendors/mediation/MediationSdkStandIn.h"

namespace gameapp
{

namespace
{

engine::RectTransform* Rect(engine::GameObject* object, engine::Vector2 min, engine::Vector2 max)
{
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

engine::Text* Label(engine::GameObject* parent, const char* name, engine::Vector2 min, engine::Vector2 max,
                    const std::string& text, float size)
{
    engine::GameObject* object = engine::GameObject::Create(name, &parent->GetTransform());
    Rect(object, min, max);
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = size;
    label->alignment = engine::TextAlignment::Center;
    label->SetColor(engine::Color::White());
    label->SetRaycastTarget(false);
    return label;
}

engine::GameObject* MakeButton(engine::GameObject* parent, const char* name, const char* caption,
                               engine::Vector2 min, engine::Vector2 max)
{
    engine::GameObject* object = engine::GameObject::Create(name, &parent->GetTransform());
    Rect(object, min, max);
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor({0.25f, 0.25f, 0.3f, 1.0f});
    object->AddComponent<engine::Button>();
    Label(object, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, caption, 40.0f);
    return object;
}

}  // namespace

void AdStandInScreen::Install(std::shared_ptr<vendors::MediationSdkStandIn> sdk)
{
    engine::GameObject* holder = engine::GameObject::Create("AdStandIn");
    engine::GameObject::KeepAcrossLoads(holder);
    auto* screen = holder->AddComponent<AdStandInScreen>();
    screen->sdk_ = std::move(sdk);
    screen->Build();
}

void AdStandInScreen::Build()
{
    engine::GameObject* overlay = engine::GameObject::Create("AdOverlay", &GetGameObject().GetTransform());
    auto* canvas = overlay->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 1000;  // over every game canvas
    overlay->AddComponent<engine::GraphicRaycaster>();
    Rect(overlay, {0.0f, 0.0f}, {1.0f, 1.0f});
    engine::GameObject* shade = engine::GameObject::Create("Shade", &overlay->GetTransform());
    Rect(shade, {0.0f, 0.0f}, {1.0f, 1.0f});
    shade->AddComponent<engine::Image>()->SetColor(
        {0.05f, 0.05f, 0.08f, 0.92f});  // blocks the game's buttons
    Label(overlay, "AdTitle", {0.0f, 0.55f}, {1.0f, 0.75f}, "Ad", 120.0f);
    countdownText_ = Label(overlay, "AdCountdown", {0.0f, 0.42f}, {1.0f, 0.55f}, "", 60.0f);
    skipButton_ = MakeButton(overlay, "AdSkipButton", "Skip", {0.3f, 0.2f}, {0.7f, 0.28f});
    closeButton_ = MakeButton(overlay, "AdCloseButton", "Close", {0.3f, 0.2f}, {0.7f, 0.28f});
    skipButton_->GetComponent<engine::Button>()->onClick.AddListener([this] { Finish(false); });
    closeButton_->GetComponent<engine::Button>()->onClick.AddListener([this] { Finish(true); });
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
    showing_ = false;
    overlay_->SetActive(false);
    sdk_->FinishShow(watched && remaining_ <= 0.0f);
}

}  // namespace gameapp
