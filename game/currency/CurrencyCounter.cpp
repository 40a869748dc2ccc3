/*
 * Keeps a label in step with one currency's displayed value while the component is enabled.
 * OnEnable subscribes and refreshes, a change event leads to Refresh, and OnDisable ends the
 * subscription.
 */
#include "game/currency/CurrencyCounter.h"

#include "engine/base/TextFormat.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/currency/CurrencyData.h"
#include "game/currency/CurrencySystem.h"

namespace game
{

void CurrencyCounter::Reflect(engine::TypeBuilder<CurrencyCounter>& t)
{
    t.Name("game::CurrencyCounter").Base<engine::Component>();
    t.Field("currency", &CurrencyCounter::currency);
    t.Field("labelField", &CurrencyCounter::labelField);
    t.Field("labelFormat", &CurrencyCounter::labelFormat);
    t.Field("icon", &CurrencyCounter::icon);
}

void CurrencyCounter::OnCreate()
{
    if (icon && currency)
        icon->sprite = currency->Icon();
}

void CurrencyCounter::OnEnable()
{
    subscription_ = CurrencySystem::OnDisplayChanged().Add(
        [this](const CurrencyData& changed, int)
        {
            // The event is shared by all currencies, so others are filtered out by id.
            if (currency && changed.Id() == currency->Id())
                Refresh();
        });
    // Catches up with changes made while the counter was disabled and heard no events.
    Refresh();
}

void CurrencyCounter::OnDisable()
{
    // The listener captures this, so it must not outlive the component's enabled time.
    CurrencySystem::OnDisplayChanged().Remove(subscription_);
}

void CurrencyCounter::Refresh()
{
    if (labelField && currency)
        labelField->SetText(engine::TextFormat::Format(labelFormat, {CurrencySystem::GetDisplay(*currency)}));
}

}  // namespace game
