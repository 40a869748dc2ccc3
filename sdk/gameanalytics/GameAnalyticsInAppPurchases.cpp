/*
 * Turns a successful purchase into a business event: AmountOf reduces the localised price text to
 * an integer, and the event goes straight to the SDK object held by the service, then to the log.
 */
#include "sdk/gameanalytics/GameAnalyticsInAppPurchases.h"

#include <charconv>

#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

int GameAnalyticsInAppPurchases::AmountOf(std::string_view localizedPrice)
{
    std::string digits;
    for (const char c : localizedPrice)
    {
        // Compares single bytes, so currency signs, separators and spaces drop out, multi-byte
        // ones included: "$1,299.99" becomes 129999, while a price without decimals such as "¥500"
        // becomes 500.
        if (c >= '0' && c <= '9')
            digits += c;
    }
    if (digits.empty())
        return 0;
    std::int32_t amount = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), amount);
    // "$21,474,836.48" gives 2147483648, one above the 32-bit maximum, so it is logged and 0 is
    // returned.
    if (error != std::errc() || end != digits.data() + digits.size())
    {
        Tarvel::Logger().LogError("GameAnalytics: the price " + std::string(localizedPrice) +
                                  " is too large for an amount; 0 is sent");
        return 0;
    }
    return amount;
}

void GameAnalyticsInAppPurchases::LogPurchaseSuccess(
    std::string_view placement, std::string_view /*transactionId*/, std::string_view productId,
    std::string_view /*productName*/, std::string_view productType, std::string_view currencyCode,
    std::string_view localizedPrice, std::string_view /*realPrice*/, std::string_view receipt,
    bool /*isSandbox*/, std::string_view /*googlePlayAppPublicKey*/,
    std::string_view androidPurchaseSignature, std::string_view /*androidPurchaseJson*/)
{
    // Sdk() dereferences the service's pointer, so ResolveDependencies must have run before a
    // purchase is reported.
    service_->Sdk().NewBusinessEventGooglePlay(
        std::string(currencyCode), AmountOf(localizedPrice), std::string(productType), std::string(productId),
        std::string(placement), std::string(receipt), std::string(androidPurchaseSignature));
    Tarvel::Logger().LogEvent("GameAnalytics", "Item purchased (productId: " + std::string(productId) + ")",
                              std::string_view());
}

}  // namespace tarvel
