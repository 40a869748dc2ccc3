/*
 * Keeps one process-wide registry of pack objects, built from the catalogue assets, and runs
 * purchases against it. On creation the component waits for Tarvel if needed, then fills the
 * registry and starts the store. BuyProduct finds the entry's pack class, reports the start and
 * asks the store; on success the callback looks up the pack and lets it grant its goods. The
 * registry is a function-local static, so it outlives the component.
 */
#include "game/inapp/InAppController.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Resources.h"
#include "game/inapp/DiamondInAppMedium.h"
#include "game/inapp/DiamondsInApp.h"
#include "game/inapp/DiamondsInAppLarge.h"
#include "game/inapp/DiamondsInAppLarge1.h"
#include "game/inapp/DiamondsInAppLarge2.h"
#include "game/inapp/DiamondsInAppLarge3.h"
#include "game/inapp/GasInAppController.h"
#include "game/inapp/GasInAppLarge.h"
#include "game/inapp/GasInAppMedium.h"
#include "game/inapp/InAppData.h"
#include "game/inapp/NoAdsController.h"
#include "game/inapp/RocketBoosterPack.h"
#include "game/inapp/SpecialPack.h"
#include "sdk/analytics/purchases/PurchaseEvents.h"
#include "sdk/core/startup/Tarvel.h"
#include "vendors/store/StoreStandIn.h"

namespace game
{

namespace
{

using Factory = std::unique_ptr<InApp> (*)();

// Each instantiation has the same signature, so its address fits the Factory pointer type whatever
// the pack class.
template <class T>
std::unique_ptr<InApp> Make()
{
    return std::make_unique<T>();
}

// The pack classes by their simple names, as catalogue entries name them.
const std::map<std::string, Factory, std::less<>>& Factories()
{
    // Keys must match an entry's Controller text exactly, including case; note
    // "DiamondInAppMedium", without the "s" of its neighbours. A new pack class needs a row here,
    // or RegisterInApp rejects its entry.
    static const std::map<std::string, Factory, std::less<>> factories = {
        {"DiamondsInApp", &Make<DiamondsInApp>},
        {"DiamondInAppMedium", &Make<DiamondInAppMedium>},
        {"DiamondsInAppLarge", &Make<DiamondsInAppLarge>},
        {"DiamondsInAppLarge1", &Make<DiamondsInAppLarge1>},
        {"DiamondsInAppLarge2", &Make<DiamondsInAppLarge2>},
        {"DiamondsInAppLarge3", &Make<DiamondsInAppLarge3>},
        {"GasInAppController", &Make<GasInAppController>},
        {"GasInAppMedium", &Make<GasInAppMedium>},
        {"GasInAppLarge", &Make<GasInAppLarge>},
        {"NoAdsController", &Make<NoAdsController>},
        {"RocketBoosterPack", &Make<RocketBoosterPack>},
        {"SpecialPack", &Make<SpecialPack>},
    };
    return factories;
}

// The three containers share the pack class as key and must change together: RegisterInApp fills
// all of them and ResetRegistry clears all of them.
struct Registry
{
    bool configured = false;
    std::vector<std::string> order;  // pack classes in registration order
    std::map<std::string, std::shared_ptr<InAppData>, std::less<>> entries;
    std::map<std::string, std::unique_ptr<InApp>, std::less<>> packs;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// A store that is already started is left alone, so a controller created again after a scene
// reload neither restarts it nor raises OnStoreStarted a second time.
void StartStore()
{
    auto store = vendors::StoreStandIn::Current();
    if (store->IsStarted())
        return;
    store->Start(
        [](bool started)
        {
            if (started)
                InAppController::OnStoreStarted().Invoke();
            else
                engine::Log::Warning("InAppController: the store did not start; prices show in USD");
        });
}

// The entry's own Name field hides the asset's file name.
std::string AssetName(const InAppData& entry)
{
    return static_cast<const engine::Asset&>(entry).Name();
}

}  // namespace

void InAppController::Reflect(engine::TypeBuilder<InAppController>& t)
{
    t.Name("game::InAppController").Base<engine::Component>();
    t.Field("placement", &InAppController::placement);
}

engine::Event<>& InAppController::OnStoreStarted()
{
    // Built on the first call, so listeners can subscribe before any controller exists.
    static engine::Event<> event;
    return event;
}

void InAppController::OnCreate()
{
    Instance = this;
    if (tarvel::Tarvel::IsInitialized())
    {
        ConfigureInApps();
        StartStore();
        return;
    }
    // The hook may fire after this component is gone, so it holds a Ref and tests it before
    // starting the store. ConfigureInApps is static and needs no component. It runs first, so the
    // registry is filled before OnStoreStarted can be raised from here.
    initHook_ = tarvel::Tarvel::OnInitialized().Add(
        [self = engine::Ref<InAppController>(this)]
        {
            ConfigureInApps();
            if (self)
                StartStore();
        });
}

void InAppController::OnDestroy()
{
    // Zero means no hook was added, as when Tarvel was already initialized at creation.
    if (initHook_)
        tarvel::Tarvel::OnInitialized().Remove(initHook_);
}

void InAppController::ConfigureInApps()
{
    Registry& registry = TheRegistry();
    // The game scene reloads after every location; the registry and its packs stay.
    if (registry.configured)
        return;
    // Records that the build has run, not that it found anything: an empty catalogue also counts
    // as configured.
    registry.configured = true;
    for (auto& entry : engine::Resources::LoadAll<InAppData>(ResourcesPath))
    {
        // The first entry with a product id wins; a later one is skipped even if it names a free
        // pack class. RegisterInApp itself does not compare product ids.
        if (GetDataFromID(entry->ProductId))
        {
            engine::Log::Error("InAppController: product id \"{0}\" of {1} is already registered, skipped",
                               entry->ProductId, AssetName(*entry));
            continue;
        }
        RegisterInApp(entry->Controller, entry);
    }
}

// All checks come before the first change, so a rejected entry leaves the registry as it was.
bool InAppController::RegisterInApp(std::string_view packClass, std::shared_ptr<InAppData> entry)
{
    Registry& registry = TheRegistry();
    const std::string source = entry ? AssetName(*entry) : std::string("(none)");
    const auto factory = Factories().find(packClass);
    if (!entry || factory == Factories().end())
    {
        engine::Log::Error("InAppController: no pack class \"{0}\" for {1}, skipped", packClass, source);
        return false;
    }
    if (registry.packs.count(packClass))
    {
        engine::Log::Error("InAppController: pack class {0} of {1} is already registered, skipped", packClass,
                           source);
        return false;
    }
    std::unique_ptr<InApp> pack = factory->second();
    // Init runs inside this call, before the pack is stored, so Pack() cannot find it yet. The
    // entry is shared with the pack here and moved into the map below, so this call must stay
    // ahead of that move.
    pack->Initialize(entry);
    registry.order.emplace_back(packClass);
    registry.entries.emplace(std::string(packClass), std::move(entry));
    registry.packs.emplace(std::string(packClass), std::move(pack));
    return true;
}

// Compares addresses, not contents: a separate InAppData object with the same product id counts as
// unregistered.
std::string InAppController::GetTypeInAppData(const InAppData& entry)
{
    for (const auto& [packClass, registered] : TheRegistry().entries)
        if (registered.get() == &entry)
            return packClass;
    return {};
}

// Walks in registration order, so the earliest match is returned. The at() lookup relies on every
// name in order also being a key in entries.
std::shared_ptr<InAppData> InAppController::GetDataFromID(std::string_view productId)
{
    const Registry& registry = TheRegistry();
    for (const std::string& packClass : registry.order)
    {
        const auto& entry = registry.entries.at(packClass);
        if (entry->ProductId == productId)
            return entry;
    }
    return nullptr;
}

// The registry keeps ownership; the pointer is valid until ResetRegistry. An unknown class gives
// null.
InApp* InAppController::Pack(std::string_view packClass)
{
    auto& packs = TheRegistry().packs;
    const auto it = packs.find(packClass);
    return it == packs.end() ? nullptr : it->second.get();
}

bool InAppController::IsConfigured()
{
    return TheRegistry().configured;
}

void InAppController::BuyProduct(const std::shared_ptr<InAppData>& entry, std::function<void(bool)> done)
{
    auto finish = [&done](bool ok)
    {
        if (done)
            done(ok);
    };
    // A null entry and an unregistered one both end as an empty name, so one check rejects the two
    // before the store or analytics is involved.
    const std::string packClass = entry ? GetTypeInAppData(*entry) : std::string();
    if (packClass.empty())
    {
        engine::Log::Error("InAppController: {0} is not in the shop's registry",
                           entry ? entry->ProductId : std::string("(none)"));
        return finish(false);
    }
    auto store = vendors::StoreStandIn::Current();
    // Without a store product the reports fall back to the reference price. For example, an entry
    // with PriceUSD 4.99 and a store product at 5.49 EUR reports EUR, 5.49 and 4.99; with no
    // product it reports USD, 4.99 and 4.99.
    const auto product = store->Product(entry->ProductId);
    const std::string code = product ? product->currencyCode : std::string("USD");
    const float localPrice = product ? product->price : entry->PriceUSD;
    tarvel::PurchaseEvents::LogPurchaseInit(placement, entry->ProductId, entry->Name, code, localPrice,
                                            entry->PriceUSD);
    // The callback owns copies of the placement, code and price, so its reports repeat the values
    // of the initial one, and its shared pointer keeps the entry alive. done is moved into it, so
    // finish, which refers to done, must not be used from here on.
    store->Purchase(
        entry->ProductId,
        [self = engine::Ref<InAppController>(this), place = placement, entry, packClass, code, localPrice,
         done = std::move(done)](const vendors::StorePurchaseResult& result)
        {
            auto report = [&](bool ok)
            {
                if (done)
                    done(ok);
            };
            // Any outcome but Success leaves here, before the pack is looked up, so nothing is
            // granted.
            if (result.outcome != vendors::StorePurchaseOutcome::Success)
            {
                engine::Log::Warning("InAppController: purchase of {0} did not complete ({1})",
                                     entry->ProductId, result.error);
                tarvel::PurchaseEvents::LogPurchaseError(place, result.error, entry->ProductId, entry->Name,
                                                         code, localPrice, entry->PriceUSD);
                return report(false);
            }
            // The pack is looked up by name only now, so a registry reset during the purchase
            // gives null instead of a dangling pointer. The success report waits for the grant; a
            // failed grant is reported as "GrantFailed" although the store said Success.
            InApp* pack = Pack(packClass);
            if (!pack || !pack->ForceActivate())
            {
                tarvel::PurchaseEvents::LogPurchaseError(place, "GrantFailed", entry->ProductId, entry->Name,
                                                         code, localPrice, entry->PriceUSD);
                return report(false);
            }
            // The receipt goes to analytics only, never to the log.
            tarvel::PurchaseEvents::LogPurchaseSuccess(
                place, result.transactionId, entry->ProductId, entry->Name,
                std::string(entry->ProductType == ProductType::Consumable      ? "Consumable"
                            : entry->ProductType == ProductType::NonConsumable ? "NonConsumable"
                                                                               : "Subscription"),
                code, result.receipt, false, localPrice, entry->PriceUSD);
            report(true);
        });
}

// Destroys the packs, so pointers obtained from Pack() become invalid. Clearing the flag lets
// ConfigureInApps build again.
void InAppController::ResetRegistry()
{
    Registry& registry = TheRegistry();
    registry.configured = false;
    registry.order.clear();
    registry.entries.clear();
    registry.packs.clear();
}

}  // namespace game
