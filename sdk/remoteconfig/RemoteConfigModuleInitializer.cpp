/*
 * Wires up the remote-config module in stages. InstallModule binds the defaults and the front end,
 * then creates the listed data objects and fills them from the defaults; Initialize starts the
 * front end; PostInitialize adds the A/B control. Because the filling belongs to installation, the
 * data objects can be read with shipped values before any remote value is there.
 */
#include "sdk/remoteconfig/RemoteConfigModuleInitializer.h"

#include <exception>
#include <variant>

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/remoteconfig/AbTestControl.h"
#include "sdk/remoteconfig/IRemoteConfigData.h"
#include "sdk/remoteconfig/IRemoteConfigDefaults.h"
#include "sdk/remoteconfig/RemoteConfigDefaults.h"
#include "sdk/remoteconfig/RemoteDataTypes.h"
#include "sdk/remoteconfig/RemoteEventControl.h"
#include "sdk/remoteconfig/TarvelRemoteConfig.h"

namespace tarvel
{

void RemoteConfigModuleInitializer::InstallModule()
{
    IServiceLocator& locator = ServiceLocator();
    locator.Bind<IRemoteConfigDefaults>().FromInstance(RemoteConfigDefaults::Instance());
    locator.Bind<IRemoteConfig>().AsSingleton<TarvelRemoteConfig>();

    std::vector<std::shared_ptr<IRemoteConfigData>> created;
    for (const RemoteDataTypes::Type& type : RemoteDataTypes::GetTypes())
        if (std::shared_ptr<IRemoteConfigData> data = type.registerInstance(locator, Tarvel::Logger()))
            created.push_back(std::move(data));
    // The defaults are resolved through the container, so the binding decides which ones are used.
    // GetDefaults is called once for the whole loop, as RemoteConfigDefaults builds a new map on
    // each call.
    if (std::shared_ptr<IRemoteConfigDefaults> defaults = locator.Resolve<IRemoteConfigDefaults>())
    {
        const ConfigMapPtr pairs = defaults->GetDefaults();
        for (const std::shared_ptr<IRemoteConfigData>& data : created)
            FillFromDefaults(*data, *pairs);
    }

    // This has to come after the bindings and the fill: the constructor resolves FilterData and
    // IRemoteConfig and sets the analytics filters at once, so if made earlier it would work from
    // the constructor texts.
    locator.Bind<RemoteEventControl>().FromInstance(std::make_shared<RemoteEventControl>(locator));
}

void RemoteConfigModuleInitializer::FillFromDefaults(IRemoteConfigData& data, const ConfigMap& defaults)
{
    // Each field's target points into the data object, so the writes below change it directly;
    // UpdateNotify is not called.
    for (RemoteField& field : data.Fields())
    {
        auto it = defaults.find(field.key);
        if (it == defaults.end())
            continue;
        const ConfigValue& value = it->second;
        // The try covers one field. A conversion that throws does so before the assignment, so
        // that field keeps its earlier value and the loop goes on with the next.
        try
        {
            // The target is a variant of pointers, and the pointed-to type selects the conversion.
            // A type outside the listed ones would leave the field unchanged without a log line.
            std::visit(
                [&](auto* target)
                {
                    using Field = std::remove_pointer_t<decltype(target)>;
                    if constexpr (std::is_same_v<Field, std::string>)
                        *target = value.StringValue();
                    else if constexpr (std::is_same_v<Field, int32_t>)
                        *target = value.IntValue();
                    else if constexpr (std::is_same_v<Field, int64_t>)
                        *target = value.LongValue();
                    else if constexpr (std::is_same_v<Field, bool>)
                        *target = value.BoolValue();
                    else if constexpr (std::is_same_v<Field, float>)
                        *target = value.FloatValue();
                    else if constexpr (std::is_same_v<Field, double>)
                        *target = value.DoubleValue();
                },
                field.target);
        }
        catch (const std::exception& failure)
        {
            Tarvel::Logger().LogError("Error during " + data.ClassName() + " update on field " + field.name +
                                      ": " + failure.what());
        }
    }
}

// A coroutine that never waits. The module counts as initialised even when no front end is bound,
// and the flag says nothing about whether remote values have arrived.
engine::Routine RemoteConfigModuleInitializer::Initialize()
{
    remoteConfig_ = ServiceLocator().Resolve<IRemoteConfig>();
    if (remoteConfig_)
        remoteConfig_->Initialize();
    SetInitialized(true);
    co_return;
}

void RemoteConfigModuleInitializer::PostInitialize()
{
    AbstractModuleInstaller::PostInitialize();
    IServiceLocator& locator = ServiceLocator();
    locator.Bind<AbTestControl>().FromInstance(
        std::make_shared<AbTestControl>(locator, Tarvel::Settings().RemoteConfigSettings()));
}

}  // namespace tarvel
