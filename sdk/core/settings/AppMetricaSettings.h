// AppMetricaSettings: the AppMetrica key, ad-revenue switch and which purchase events are sent.
#pragma once

#include <string>

namespace engine
{
template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;
}  // namespace engine

namespace tarvel
{

class AppMetricaSettings
{
public:
    enum class PurchasesEvents : int
    {
        None = 0,
        PurchaseClick = 1,
        PurchaseSuccess = 2,
        PurchaseFailed = 4,
    };

    const std::string& AppMetricaApiKey() const { return appMetricaApiKey_; }  // secret: never logged
    bool IsAdRevenueSendingEnabled() const { return isAdRevenueSendingEnabled_; }
    PurchasesEvents PurchasesEventsMask() const { return purchasesEventsMask_; }
    // Every given bit is set in the mask.
    bool IsEventEnabled(PurchasesEvents flags) const;

    static void Reflect(engine::TypeBuilder<AppMetricaSettings>& t);

private:
    std::string appMetricaApiKey_;
    bool isAdRevenueSendingEnabled_ = false;
    PurchasesEvents purchasesEventsMask_ = static_cast<PurchasesEvents>(7);
};

void Reflect(engine::EnumBuilder<AppMetricaSettings::PurchasesEvents>& e);

}  // namespace tarvel
