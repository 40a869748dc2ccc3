// AppsFlyerSettings: the AppsFlyer dev keys and app id, and the purchase-connector switches.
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

class AppsFlyerSettings
{
public:
    const std::string& AppsFlyerDevKey() const { return appsFlyerDevKey_; }                // iOS; secret
    const std::string& AppsFlyerAndroidDevKey() const { return appsFlyerAndroidDevKey_; }  // secret
    const std::string& IosAppId() const { return iosAppId_; }
    // This platform's (Android) dev key; never logged.
    const std::string& DevKey() const { return appsFlyerAndroidDevKey_; }
    bool PurchaseConnectorEnabledAndroid() const { return purchaseConnectorEnabledAndroid_; }
    bool PurchaseConnectorEnabledIos() const { return purchaseConnectorEnabledIos_; }
    bool IsPurchaseConnectorEnabled() const { return purchaseConnectorEnabledAndroid_; }

    static void Reflect(engine::TypeBuilder<AppsFlyerSettings>& t);

private:
    std::string appsFlyerDevKey_;
    std::string appsFlyerAndroidDevKey_;
    std::string iosAppId_;
    bool purchaseConnectorEnabledAndroid_ = false;
    bool purchaseConnectorEnabledIos_ = false;
};

}  // namespace tarvel
