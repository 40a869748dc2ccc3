/*
 * Tests purchase events against a bit mask and registers the key, the revenue switch and the mask
 * by name.
 */
#include "sdk/core/settings/AppMetricaSettings.h"

#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

bool AppMetricaSettings::IsEventEnabled(PurchasesEvents flags) const
{
    // The enum has no bit operators, so the test runs on ints: mask 5 with flags 3 gives 1, not 3,
    // so false. None gives true.
    const int bits = static_cast<int>(flags);
    return (static_cast<int>(purchasesEventsMask_) & bits) == bits;
}

void Reflect(engine::EnumBuilder<AppMetricaSettings::PurchasesEvents>& e)
{
    using Events = AppMetricaSettings::PurchasesEvents;
    e.Flags().Value("None", Events::None).Value("PurchaseClick", Events::PurchaseClick);
    e.Value("PurchaseSuccess", Events::PurchaseSuccess).Value("PurchaseFailed", Events::PurchaseFailed);
}

void AppMetricaSettings::Reflect(engine::TypeBuilder<AppMetricaSettings>& t)
{
    t.Name("tarvel::AppMetricaSettings");
    t.Field("_appMetricaApiKey", &AppMetricaSettings::appMetricaApiKey_);
    t.Field("_isAdRevenueSendingEnabled", &AppMetricaSettings::isAdRevenueSendingEnabled_);
    t.Field("_purchasesEventsMask", &AppMetricaSettings::purchasesEventsMask_);
}

}  // namespace tarvel
