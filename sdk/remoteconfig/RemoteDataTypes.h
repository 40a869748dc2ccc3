// RemoteDataTypes: the remote data classes the build lists in its text resource "RemoteDataTypes", one
// class name per line, looked up in the compile-time list of remote data classes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "sdk/core/container/TypeKey.h"
#include "sdk/remoteconfig/AbstractRemoteData.h"

namespace tarvel
{

class ILogger;
class IRemoteConfigData;
class IServiceLocator;

class RemoteDataTypes
{
public:
    static constexpr std::string_view AssetName = "RemoteDataTypes";

    struct Type
    {
        std::string fullName;  // "tarvel::FilterData"
        // Creates the object and binds it as its class's singleton (RegisterInstance).
        std::function<std::shared_ptr<IRemoteConfigData>(IServiceLocator&, ILogger&)> registerInstance;
        std::type_index remoteDataBase;                              // AbstractRemoteData<the class>
        std::function<const engine::TypeInfo&()> reflect;            // the class's registration
        std::function<std::shared_ptr<IRemoteConfigData>()> create;  // a new object, bound nowhere
    };

    template <class T>
    static Type Of()
    {
        return {TypeKey::Of<T>().FullName(),
                [](IServiceLocator& locator, ILogger& logger)
                { return std::static_pointer_cast<IRemoteConfigData>(T::RegisterInstance(locator, logger)); },
                typeid(AbstractRemoteData<T>),
                []() -> const engine::TypeInfo& { return engine::TypeRegistry::Register<T>(); },
                []()
                {
                    return std::static_pointer_cast<IRemoteConfigData>(std::make_shared<T>());
                }};
    }

    // The listed classes in line order, each once; unknown names are skipped. Lines may end in CR, LF or
    // both; blank lines are dropped; a name is the short ("FilterData") or full class name.
    static std::vector<Type> GetTypes();
    static std::vector<Type> GetTypesFromText(std::string_view text);
};

}  // namespace tarvel
