/*
 * Turns the authored pairs into a config map and, at design time, extends them from the remote
 * data classes. Validate changes _pairs and may save the asset, while GetDefaults only reads them.
 * The shared asset sits in one function-local static, which Instance fills on first use and
 * SetInstance replaces.
 */
#include "sdk/remoteconfig/RemoteConfigDefaults.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/Resources.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/remoteconfig/IRemoteConfigData.h"

namespace tarvel
{

namespace
{
std::shared_ptr<RemoteConfigDefaults>& Kept()
{
    static std::shared_ptr<RemoteConfigDefaults> instance;
    return instance;
}
}  // namespace

void RemoteConfigDefaults::Reflect(engine::TypeBuilder<RemoteConfigDefaults>& t)
{
    t.Name("tarvel::RemoteConfigDefaults").Base<engine::DataAsset>();
    t.Field("_pairs", &RemoteConfigDefaults::_pairs);
    t.Command("Validate", [](RemoteConfigDefaults& defaults) { defaults.Validate(); });
}

void RemoteConfigDefaults::Validate()
{
    Validate(RemoteDataTypes::GetTypes());
}

void RemoteConfigDefaults::Validate(const std::vector<RemoteDataTypes::Type>& types)
{
    for (const RemoteDataTypes::Type& type : types)
    {
        // Only direct bases count, so a class that derives through an intermediate class is
        // rejected. The throw skips the save, but pairs already added for earlier types stay in
        // the list.
        const std::vector<engine::TypeInfo::Base>& bases = type.reflect().DirectBases();
        if (std::none_of(bases.begin(), bases.end(),
                         [&](const engine::TypeInfo::Base& base)
                         { return base.type == type.remoteDataBase; }))
            throw std::runtime_error(type.fullName + " is not a subclass of AbstractRemoteData<T>");
        const std::shared_ptr<IRemoteConfigData> instance = type.create();
        // A missing key is added with the value a new object holds. The search also covers pairs
        // appended a moment ago, so two classes that share a key add it once.
        for (const RemoteField& field : instance->Fields())
            if (std::none_of(_pairs.begin(), _pairs.end(),
                             [&](const KeyValue& pair) { return pair.Key == field.key; }))
                _pairs.push_back({field.key, RemoteField::TextOf(field.target)});
    }

    // The views point into _pairs, which must not change while this set is in use. Keys A, B, A
    // give 2 entries against 3 pairs, so the error is logged, but the duplicate stays.
    std::set<std::string_view> keys;
    for (const KeyValue& pair : _pairs)
        keys.insert(pair.Key);
    if (keys.size() < _pairs.size())
        Tarvel::Logger().LogError("There are keys duplicate in default remotes!");

    if (engine::Runtime::IsPlaying())
    {
        Tarvel::Logger().LogError("Saving assets at build runtime is not allowed.");
        return;
    }
    engine::AssetStore::Save(*this);
}

ConfigMapPtr RemoteConfigDefaults::GetDefaults() const
{
    auto map = std::make_shared<ConfigMap>();
    // emplace leaves an existing entry alone, which is what lets the first of two equal keys win;
    // an assignment through operator[] would keep the last.
    for (const KeyValue& pair : _pairs)
        map->emplace(pair.Key, ConfigValue(pair.Value));
    return map;
}

std::shared_ptr<RemoteConfigDefaults> RemoteConfigDefaults::Instance()
{
    std::shared_ptr<RemoteConfigDefaults>& kept = Kept();
    if (!kept)
    {
        kept = engine::Resources::Load<RemoteConfigDefaults>(kAssetName);
        // The empty object is kept as well, so a failed load is not tried again until SetInstance
        // clears it.
        if (!kept)
            kept = std::make_shared<RemoteConfigDefaults>();
    }
    return kept;
}

void RemoteConfigDefaults::SetInstance(std::shared_ptr<RemoteConfigDefaults> instance)
{
    Kept() = std::move(instance);
}

}  // namespace tarvel
