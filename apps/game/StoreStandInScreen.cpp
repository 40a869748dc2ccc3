#include "apps/game/StoreStandInScreen.h"

#include "apps/game/StandInOverlay.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vendors/store/StoreStandIn.h"

namespace gameapp
{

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
    engine::GameObject* overlay = standin::Create(&GetGameObject(), "StoreOverlay");
    standin::Label(overlay, "StoreTitle", {0.0f, 0.66f}, {1.0f, 0.8f}, "Confirm purchase", 64.0f);
    productText_ = standin::Label(overlay, "StoreProduct", {0.0f, 0.52f}, {1.0f, 0.64f}, "", 52.0f);
    priceText_ = standin::Label(overlay, "StorePrice", {0.0f, 0.42f}, {1.0f, 0.52f}, "", 52.0f);
    standin::MakeButton(overlay, "StoreBuyButton", "Buy", {0.2f, 0.65f, 0.3f, 1.0f}, {0.52f, 0.2f},
                        {0.75f, 0.3f})
        ->onClick.AddListener([this] { Answer(true); });
    standin::MakeButton(overlay, "StoreCancelButton", "Cancel", {0.25f, 0.25f, 0.3f, 1.0f}, {0.25f, 0.2f},
                        {0.48f, 0.3f})
        ->onClick.AddListener([this] { Answer(false); });
    // Only the overlay is switched off. The holder stays active, so OnUpdate goes on polling and
    // can show it again.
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
        // Reached with an id still set when the purchase stopped waiting without a click here;
        // after Answer it is already empty.
        if (!showing_.empty())
        {
            showing_.clear();
            overlay_->SetActive(false);
        }
        return;
    }
    // The texts are set and the log line written once per purchase, not every frame.
    if (*waiting == showing_)
        return;
    showing_ = *waiting;
    // A product the store does not list still gets its dialog, named by its id and without a price.
    const std::optional<vendors::StoreProduct> product = store_->Product(showing_);
    const std::string price = product ? vendors::PriceText(*product) : std::string("price unknown");
    // A listed product with an empty title also goes by its id, but keeps its price.
    productText_->SetText(product && !product->title.empty() ? product->title : showing_);
    priceText_->SetText(price);
    overlay_->SetActive(true);
    engine::Log::Info("game: stand-in store asks to buy " + showing_ + " for " + price);
}

void StoreStandInScreen::Answer(bool buy)
{
    // A second click after the answer finds no id and cannot complete the purchase twice.
    if (showing_.empty())
        return;
    engine::Log::Info(std::string("game: stand-in store purchase of ") + showing_ +
                      (buy ? " confirmed" : " cancelled"));
    // Cleared before the store is told, so if completing leads to another purchase, even of the
    // same product, the next OnUpdate sees it as new.
    showing_.clear();
    overlay_->SetActive(false);
    store_->CompletePurchase(buy ? vendors::StorePurchaseOutcome::Success
                                 : vendors::StorePurchaseOutcome::Cancelled);
}

}  // namespace gameapp
