/*
 * Gathers the device profile and passes user, application-state and attribution reports to the
 * registered adapters. ResolveDependencies comes first: it builds userAnalyticsInfo_, listens for
 * the SDK's init data and calls Initialize, which subscribes to foreground and background changes.
 * Conversion data takes a separate path, from a registered source through OnConversionDataReceived
 * to the conversion adapters. mutex_ guards the adapter and source lists, and adapters are called
 * on snapshots with it released. Dispose undoes the subscriptions and empties the lists.
 */
#include "sdk/analytics/user/AnalyticsUserService.h"

#include "engine/base/DateTime.h"
#include "sdk/analytics/user/AndroidUserData.h"
#include "sdk/analytics/user/UserAnalyticsEventConstants.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/AppState.h"
#include "sdk/core/device/MainThreadDispatcher.h"
#include "sdk/core/startup/IInitObserver.h"
#include "sdk/core/utils/ConvertUtility.h"
#include "vendors/device/SystemInfoStandIn.h"
#include "vendors/device/UserDataPluginStandIn.h"

namespace tarvel
{

namespace keys = UserAnalyticsEventConstants;

AnalyticsUserService::~AnalyticsUserService()
{
    // The application-state events may already be gone at process exit, so they are not touched here:
    // their listeners hold only a weak token and fall silent with this service.
    foregroundListener_ = backgroundListener_ = 0;
    // With both ids zeroed above, Dispose skips AppState and detaches the init and conversion
    // listeners. Those capture a bare this with no token, so they must be gone before the object
    // is.
    Dispose();
}

void AnalyticsUserService::ResolveDependencies(IServiceLocator& serviceLocator)
{
    auto plugin = serviceLocator.Resolve<vendors::IUserDataPluginNative>();
    // A missing native binding is replaced by a fallback object, here and for the system info
    // below, so UserAnalyticsInfo never gets a null from this method.
    if (!plugin)
        plugin = std::make_shared<vendors::UserDataPluginStandIn>();
    auto system = serviceLocator.Resolve<vendors::ISystemInfoNative>();
    if (!system)
        system = std::make_shared<vendors::SystemInfoStandIn>();
    userAnalyticsInfo_ =
        std::make_shared<UserAnalyticsInfo>(std::make_shared<AndroidUserData>(plugin), system);

    initObserver_ = serviceLocator.Resolve<IInitObserver>();
    // If no observer is bound, nothing is subscribed and the init report goes out only when
    // SendTarvelSdkInited is called directly.
    if (initObserver_)
        initListener_ = initObserver_->OnInitDataReady().Add(
            [this](std::shared_ptr<const ITarvelInitInfo> info) { SendTarvelSdkInited(info); });
    Initialize();
}

void AnalyticsUserService::Initialize()
{
    const std::weak_ptr<int> alive = alive_;
    // Zero means not subscribed. The check lets Initialize run twice without doubling the reports,
    // and run again after Dispose has reset the ids.
    if (!foregroundListener_)
        foregroundListener_ = AppState::OnForeground().Add(
            [this, alive]
            {
                if (alive.lock())
                    SendAppForeground();
            });
    if (!backgroundListener_)
        backgroundListener_ = AppState::OnBackground().Add(
            [this, alive]
            {
                if (alive.lock())
                    SendAppBackground();
            });
}

void AnalyticsUserService::Dispose()
{
    if (foregroundListener_)
        AppState::OnForeground().Remove(foregroundListener_);
    if (backgroundListener_)
        AppState::OnBackground().Remove(backgroundListener_);
    foregroundListener_ = backgroundListener_ = 0;
    if (initObserver_ && initListener_)
        initObserver_->OnInitDataReady().Remove(initListener_);
    initListener_ = 0;
    // Taken only for the lists; the listener ids above are handled outside the lock.
    std::lock_guard<std::mutex> lock(mutex_);
    // Must come before the clear below, which drops the ids needed to unsubscribe.
    for (auto& [source, listener] : sourceListeners_)
        source->OnConversionDataReceived().Remove(listener);
    sourceListeners_.clear();
    // Gives up this service's references. A report already under way still finishes on its own
    // snapshot, which keeps those adapters alive.
    analyticsUsers_ = {};
    analyticsConversion_ = {};
    conversionSources_ = {};
}

std::vector<std::shared_ptr<IAnalyticsUser>> AnalyticsUserService::Users()
{
    // Held just for the copy. The callers loop over the result unlocked, so an adapter may call
    // AddAnalyticsUser from inside a report without blocking on this mutex.
    std::lock_guard<std::mutex> lock(mutex_);
    return analyticsUsers_.Snapshot();
}

void AnalyticsUserService::AddAnalyticsUser(std::shared_ptr<IAnalyticsUser> adapter)
{
    std::lock_guard<std::mutex> lock(mutex_);
    analyticsUsers_.Add(std::move(adapter));
}

void AnalyticsUserService::AddAnalyticsConversion(std::shared_ptr<IAnalyticsConversion> conversion)
{
    std::lock_guard<std::mutex> lock(mutex_);
    analyticsConversion_.Add(std::move(conversion));
}

void AnalyticsUserService::RegisterConversionSource(std::shared_ptr<IConversionSource> source)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A second registration of the same source would add a second listener and send its conversion
    // data twice.
    if (!source || conversionSources_.Contains(source.get()))
        return;
    const engine::ListenerId listener = source->OnConversionDataReceived().Add(
        [this](IConversionSource* from, const JsonObject& data) { OnConversionDataReceived(from, data); });
    sourceListeners_.emplace_back(source, listener);
    // Moved last, because the subscription and the stored pair above still need source.
    conversionSources_.Add(std::move(source));
}

void AnalyticsUserService::OnConversionDataReceived(IConversionSource* source, const JsonObject& data)
{
    if (!source)
        return;
    std::vector<std::shared_ptr<IAnalyticsConversion>> adapters;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Copied under the lock and used after it, so a slow adapter does not hold up
        // registration.
        adapters = analyticsConversion_.Snapshot();
    }
    const std::string serviceName = source->ServiceName();
    for (const auto& adapter : adapters)
        adapter->SendConversion(serviceName, data);
}

void AnalyticsUserService::SendUserInfo()
{
    // Null until ResolveDependencies has run; a request before that is dropped, not queued.
    if (!userAnalyticsInfo_)
        return;
    // The native answer may come on its own thread; the profile is built and sent on the main thread.
    const std::weak_ptr<int> alive = alive_;
    userAnalyticsInfo_->GetUserInfo(
        [this, alive]
        {
            // This outer callback only copies the pointer and the token and touches no member, so
            // it needs no check of its own.
            MainThreadDispatcher::Enqueue(
                [this, alive]
                {
                    // The service may have been destroyed while the task waited in the queue, so
                    // the token is tested before any member is used.
                    if (!alive.lock())
                        return;
                    // Built once, so every adapter receives identical values.
                    const JsonObject properties = BuildUserInfo();
                    for (const auto& user : Users())
                        user->SendUserInfo(*userAnalyticsInfo_, properties);
                });
        });
}

JsonObject AnalyticsUserService::BuildUserInfo() const
{
    // Both readings are taken once, up front, so the whole profile comes from a single pair of
    // values.
    const vendors::SystemInfoValues system = userAnalyticsInfo_->System();
    const UserData native = userAnalyticsInfo_->NativeData();
    // Numbers go out as decimal text: 1080 becomes "1080".
    const auto integer = [](auto value)
    {
        return std::to_string(value);
    };
    JsonObject p;
    p.Set(keys::Model, system.deviceModel);
    p.Set(keys::BatteryLevel, ConvertUtility::ToStringInvariant(system.batteryLevel, 2, true));
    p.Set(keys::BatteryStatus, system.batteryStatus);
    p.Set(keys::IsRooted, native.IsRooted);
    p.Set(keys::IsEmulator, native.IsEmulator);

    p.Set(keys::GpuName, system.gpuName);
    p.Set(keys::GpuVendor, system.gpuVendor);
    p.Set(keys::GraphicsApi, system.graphicsApiVersion);
    // Sent as the word "true" or "false", while the headphones flag below is set as a bool.
    p.Set(keys::GpuIsMultithreaded, system.gpuMultiThreaded ? "true" : "false");
    p.Set(keys::GpuSize, integer(system.gpuMemoryMb));

    // An empty source leaves CpuInfo out altogether; CpuName is set either way.
    if (!native.CpuNameSource.empty())
        p.Set(keys::CpuInfo, native.CpuNameSource);
    p.Set(keys::CpuName, native.CpuName);
    p.Set(keys::CpuType, system.cpuType);
    p.Set(keys::CpuVendor, native.CpuVendor);
    p.Set(keys::CpuCores, integer(system.cpuCores));
    p.Set(keys::CpuFrequencyMax, integer(native.MaxCpuFrequency));
    p.Set(keys::CpuFrequencyMin, integer(native.MinCpuFrequency));

    // Free memory comes from the native plugin and total memory from the system info, and neither
    // is converted here, so check the units before comparing them.
    p.Set(keys::RamFree, integer(native.FreeRamOnStartup));
    p.Set(keys::RamTotal, integer(system.systemMemoryMb));

    p.Set(keys::ScreenOrientation, system.screenOrientation);
    p.Set(keys::Dpi, ConvertUtility::ToStringInvariant(system.screenDpi, 0, true));
    p.Set(keys::ScreenWidth, integer(system.screenWidth));
    p.Set(keys::ScreenHeight, integer(system.screenHeight));
    p.Set(keys::Brightness, ConvertUtility::ToStringInvariant(system.brightness, 2, true));

    p.Set(keys::StorageMainFree, integer(native.MainStorageFreeSize));
    p.Set(keys::StorageMainTotal, integer(native.MainStorageTotalSize));
    p.Set(keys::StorageSdFree, integer(native.ExtendedStorageFreeSize));
    p.Set(keys::StorageSdTotal, integer(native.ExtendedStorageTotalSize));

    p.Set(keys::Locale, system.cultureName);
    // This is the moment the profile is built on the main thread, which can be later than the
    // SendUserInfo call.
    p.Set(keys::Time, engine::DateTime::Now().Format(DateTimeFormat));

    p.Set(keys::ConnCarrier, native.ConnectionCarrierName);
    p.Set(keys::ConnType, system.reachability);

    // An unknown state leaves the key out, so a reader can tell it from false, which is sent.
    if (const std::optional<bool> headphones = userAnalyticsInfo_->IsHeadphonesPlugged())
        p.Set(keys::HeadphonesPlugged, *headphones);
    p.Set(keys::IsGdprZone, userAnalyticsInfo_->IsGdprZone());

    p.Set(keys::EngineVersion, system.engineVersion);
    p.Set(keys::SdkVersion, UserAnalyticsInfo::SDKVersion);
    // No sound settings service exists in this build, so the two sound keys are left out.
    return p;
}

void AnalyticsUserService::SendAppBackground()
{
    // Reached from the AppState listener as well as by direct calls. The adapters based on
    // AbstractUserAnalytics only store the time here and send nothing until the return.
    for (const auto& user : Users())
        user->SendAppBackground();
}

void AnalyticsUserService::SendAppForeground()
{
    for (const auto& user : Users())
        user->SendAppForeground();
}

void AnalyticsUserService::SendTarvelSdkInited(const std::shared_ptr<const ITarvelInitInfo>& initInfo)
{
    for (const auto& user : Users())
        user->SendTarvelSdkInited(initInfo);
}

void AnalyticsUserService::SendCmpClosed(const ICmpInfo& cmpInfo)
{
    for (const auto& user : Users())
        user->SendCmpClosed(cmpInfo);
}

void AnalyticsUserService::SendTryShowUpdateCmp(int formNumber)
{
    for (const auto& user : Users())
        user->SendTryShowUpdateCmp(formNumber);
}

}  // namespace tarvel
