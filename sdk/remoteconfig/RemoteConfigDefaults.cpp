#include "sdk/remoteconfig/RemoteConfigDefaults.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Resources.h"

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
}

ConfigMapPtr RemoteConfigDefaults::GetDefaults() const
{
    auto map = std::make_shared<ConfigMap>();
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
