// RemoteDataTypes: the remote data classes the build lists in its text resource "RemoteDataTypes", one
// class name per line, looked up in the compile-time list of remote data classes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    };

    // The listed classes in line order, each once; unknown names are skipped. Lines may end in CR, LF or
    // both; blank lines are dropped; a name is the short ("FilterData") or full class name.
    static std::vector<Type> GetTypes();
    static std::vector<Type> GetTypesFromText(std::string_view text);
};

}  // namespace tarvel
