#include "apps/game/StoreStandInScreen.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vendors/store/StoreStandIn.h"

namespace gameapp
{

namespace
{

void Rect(engine::GameObject* object, engine::Vector2 min, engine::Vector2 max)
{
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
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

engine::Button* MakeButton(engine::GameObject* parent, const char* name, const char* caption,
                           engine::Color color, engine::Vector2 min, engine::Vector2 max)
{
    engine::GameObject* object = engine::GameObject::Create(name, &parent->GetTransform());
    Rect(object, min, max);
    object->AddComponent<engine::Image>()->SetColor(color);
    auto* button = object->AddComponent<engine::Button>();
    Label(object, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, caption, 40.0f);
    return button;
}

}  // namespace

void StoreStandInScreen::Install(std::shared_ptr<vendors::StoreStandIn> store)
{
    engine::GameObject* holder = engine::GameObject::Create("StoreStandIn");
    engine::GameObject::KeepAcrossLoads(holder);
    auto* screen = holder->AddComponent<StoreStandInScreen>();
    screen->store_ = std::move(store);
    screen->Build();
}

void StoreStandInScreen::Build()
{
    engine::GameObject* overlay = engine::GameObject::Create("StoreOverlay", &GetGameObject().GetTransform());
    auto* canvas = overlay->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 1000;  // over every game canvas
    overlay->AddComponent<engine::GraphicRaycaster>();
    Rect(overlay, {0.0f, 0.0f}, {1.0f, 1.0f});
    engine::GameObject* shade = engine::GameObject::Create("Shade", &overlay->GetTransform());
    Rect(shade, {0.0f, 0.0f}, {1.0f, 1.0f});
    shade->AddComponent<engine::Image>()->SetColor(
        {0.05f, 0.05f, 0.08f, 0.92f});  // blocks the game's buttons
    Label(overlay, "StoreTitle", {0.0f, 0.66f}, {1.0f, 0.8f}, "Confirm purchase", 64.0f);
    productText_ = Label(overlay, "StoreProduct", {0.0f, 0.52f}, {1.0f, 0.64f}, "", 52.0f);
    priceText_ = Label(overlay, "StorePrice", {0.0f, 0.42f}, {1.0f, 0.52f}, "", 52.0f);
    MakeButton(overlay, "StoreBuyButton", "Buy", {0.2f, 0.65f, 0.3f, 1.0f}, {0.52f, 0.2f}, {0.75f, 0.3f})
        ->onClick.AddListener([this] { Answer(true); });
    MakeButton(overlay, "StoreCancelButton", "Cancel", {0.25f, 0.25f, 0.3f, 1.0f}, {0.25f, 0.2f},
               {0.48f, 0.3f})
        ->onClick.AddListener([this] { Answer(false); });
    overlay->SetActive(false);
    overlay_ = overlay;
}

void StoreStandInScreen::OnUpdate()
{
    if (!store_ || !overlay_)
        return;
    const std::optional<std::string> waiting = store_->WaitingPurchase();
    if (!waiting)
    {
        if (!showing_.empty())
        {
            showing_.clear();
            overlay_->SetActive(false);
        }
        return;
    }
    if (*waiting == showing_)
        return;
    showing_ = *waiting;
    // A product the store does not list still gets its dialog, named by its id and without a price.
    const std::optional<vendors::StoreProduct> product = store_->Product(showing_);
    const std::string price = product ? vendors::PriceText(*product) : std::string("price unknown");
    productText_->SetText(product && !product->title.empty() ? product->title : showing_);
    priceText_->SetText(price);
    overlay_->SetActive(true);
    engine::Log::Info("game: stand-in store asks to buy " + showing_ + " for " + price);
}

void StoreStandInScreen::Answer(bool buy)
{
    if (showing_.empty())
        return;
    engine::Log::Info(std::string("game: stand-in store purchase of ") + showing_ +
                      (buy ? " confirmed" : " cancelled"));
    showing_.clear();
    overlay_->SetActive(false);
    store_->CompletePurchase(buy ? vendors::StorePurchaseOutcome::Success
                                 : vendors::StorePurchaseOutcome::Cancelled);
}

}  // namespace gameapp
