// IRemoteConfig: the one place from which the game and the SDK read remotely configured values.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/core/container/TypeKey.h"
#include "sdk/remoteconfig/IRemoteConfigStatus.h"
#include "sdk/remoteconfig/IValuesCollector.h"
#include "sdk/remoteconfig/IValuesGetter.h"
#include "sdk/remoteconfig/RemoteConfigError.h"
#include "sdk/remoteconfig/RemoteValueCastError.h"
#include "sdk/remoteconfig/RemotesCache.h"

namespace tarvel
{

// Typed reads come from IValuesGetter, and GetValue picks among them at compile time, so an
// implementation supplies the getters, the events and a label while the dispatch stays here. Two
// milestones are kept apart, the end of Initialize and the first status change; code that needs to
// know where the values come from waits for the second.
class IRemoteConfig : public IValuesGetter, public IRemoteConfigStatus, public IValuesCollector
{
public:
    ~IRemoteConfig() override = default;

    virtual engine::Event<>& ServiceInitialized() = 0;  // once, when Initialize has finished
    virtual engine::Event<>& FullyInitialized() = 0;    // once, at the first status change
    virtual engine::Event<const RemoteConfigError&>& Error() = 0;
    virtual bool IsServiceInitialized() const = 0;
    virtual bool IsFullyInitialized() const = 0;
    virtual const RemotesCache& Cache() const = 0;

    virtual void Initialize() = 0;
    virtual IRemoteConfig& StopFetch() = 0;
    virtual IRemoteConfig& LockStatus() = 0;
    virtual IRemoteConfig& UpdateCache() = 0;
    virtual void CheckForUpdates() = 0;
    virtual void LogAllKeyValues() = 0;
    // Now, with the table's status, when fully initialised; else at full initialisation.
    virtual void InvokeOnFullyInitialized(std::function<void(RemoteConfigStatus)> callback) = 0;
    // For callers that do not need the status. A lambda is matched by its parameter list, so one
    // that takes no argument lands here and one that takes a RemoteConfigStatus lands in the
    // overload above.
    virtual void InvokeOnFullyInitialized(std::function<void()> callback) = 0;

    // Enumerations, text, int32, bool, float, double, int64 and bytes; anything else, or a value that
    // is no T, throws RemoteValueCastError.
    template <class T>
    T GetValue(const std::string& key)
    {
        // Types are matched exactly, with no conversion: GetValue<uint32_t> compiles but reaches
        // the last branch and throws at run time. Enums need a branch of their own because they
        // equal none of the types tested below.
        if constexpr (std::is_enum_v<T>)
        {
            const engine::EnumInfo* info = engine::TypeRegistry::FindEnum<T>();
            // An unregistered enum and a value that names no member both end as nullopt and throw,
            // unlike GetEnum<T>, which returns T{} in both cases.
            std::optional<int64_t> value = info ? GetEnum(key, *info) : std::nullopt;
            if (!value)
                throw CastError(TypeKey::ShortNameOf(typeid(T)), key);
            return static_cast<T>(*value);
        }
        else if constexpr (std::is_same_v<T, std::string>)
            return GetString(key);
        else if constexpr (std::is_same_v<T, int32_t>)
            return GetInt(key);
        else if constexpr (std::is_same_v<T, bool>)
            return GetBool(key);
        else if constexpr (std::is_same_v<T, float>)
            return GetFloat(key);
        else if constexpr (std::is_same_v<T, double>)
            return GetDouble(key);
        else if constexpr (std::is_same_v<T, int64_t>)
            return GetLong(key);
        else if constexpr (std::is_same_v<T, std::vector<uint8_t>>)
            return GetBytes(key);
        else
            throw CastError(TypeKey::ShortNameOf(typeid(T)), key);
    }

protected:
    virtual std::string ServiceLabel() const = 0;

private:
    // Builds the exception and leaves the throw to GetValue, so that the branches there that yield
    // no T visibly end in a throw.
    RemoteValueCastError CastError(const std::string& typeName, const std::string& key) const
    {
        return RemoteValueCastError(ServiceLabel() + " Couldn't find Value for type " + typeName +
                                    " with key " + key +
                                    ". Please use supported types listed in TarvelSdk documentation.");
    }
};

}  // namespace tarvel
