/*
 * Writes a catalogue entry's price into the Text on the same game object. It refreshes when
 * enabled and again after the store starts, since store prices can replace the reference price
 * then. The start event only sets a flag, which OnLateUpdate turns into one refresh.
 */
#include "game/inapp/GetPriceText.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/inapp/InAppController.h"
#include "game/inapp/InAppData.h"
#include "vendors/store/StoreStandIn.h"

namespace game
{

void GetPriceText::Reflect(engine::TypeBuilder<GetPriceText>& t)
{
    t.Name("game::GetPriceText").Base<engine::Component>();
    t.Field("inApp", &GetPriceText::inApp).Tooltip("the catalogue entry whose price shows");
}

std::string GetPriceText::PriceText(const InAppData& entry)
{
    // A product known to the store wins; otherwise the reference price is used, so a PriceUSD of
    // 4.99 reads "4.99 USD".
    if (const auto product = vendors::StoreStandIn::Current()->Product(entry.ProductId))
        return vendors::PriceText(*product);
    return vendors::PriceText({entry.PriceUSD, "USD", {}});
}

void GetPriceText::OnCreate()
{
    storeHook_ = InAppController::OnStoreStarted().Add([this] { refreshPending_ = true; });
}

void GetPriceText::OnDestroy()
{
    // The listener captures a bare this, so it must be removed before the label is gone.
    InAppController::OnStoreStarted().Remove(storeHook_);
}

void GetPriceText::OnEnable()
{
    Refresh();
}

void GetPriceText::OnLateUpdate()
{
    if (!refreshPending_)
        return;
    // Cleared before refreshing, so several start events before this point cost one refresh.
    refreshPending_ = false;
    Refresh();
}

void GetPriceText::Refresh()
{
    // Without an entry the label keeps the text it already has.
    if (!inApp)
        return;
    if (engine::Text* text = GetGameObject().GetComponent<engine::Text>())
        text->SetText(PriceText(*inApp));
}

}  // namespace game
