// InAppController: the shop: builds the pack registry from the "InApps" catalogue once per process and
// buys entries through the store, granting the pack and reporting the purchase.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class InApp;
class InAppData;

class InAppController : public engine::Component
{
public:
    static constexpr std::string_view ResourcesPath = "InApps";
    static inline engine::Ref<InAppController> Instance;  // the last created; empty when none

    std::string placement = "shop";  // placement of the purchase reports

    // Builds the registry from the catalogue folder; a second call does nothing. Entries without a
    // pack class, naming a class already taken or repeating a product id are skipped with an error.
    static void ConfigureInApps();
    // Registers one entry under its pack class; false (logged) for an unknown or taken class.
    static bool RegisterInApp(std::string_view packClass, std::shared_ptr<InAppData> entry);
    static std::string GetTypeInAppData(const InAppData& entry);  // empty when not registered
    static std::shared_ptr<InAppData> GetDataFromID(std::string_view productId);
    static InApp* Pack(std::string_view packClass);
    static bool IsConfigured();
    // Buys through the store, then grants; done(false) for an unregistered entry, a failed or cancelled
    // purchase, or a grant whose target is missing. Every outcome is reported to purchase analytics.
    void BuyProduct(const std::shared_ptr<InAppData>& entry, std::function<void(bool)> done);

    static engine::Event<>& OnStoreStarted();  // the store connected and has its prices

    static void Reflect(engine::TypeBuilder<InAppController>& t);
    static void ResetRegistry();  // tests only

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::ListenerId initHook_ = 0;
};

}  // namespace game
