// FirebaseRemoteConfigSettings: the settings asset of the remote-config backend: the fetch cache
// expiration and whether real-time updates are followed. A build without it uses 0 s and no updates.
#pragma once

#include <memory>
#include <string_view>

#include "engine/reflect/DataAsset.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

class FirebaseRemoteConfigSettings : public engine::DataAsset
{
public:
    static constexpr std::string_view kAssetName = "FirebaseRemoteConfigSettings";

    int _expirationTimeInSeconds = 43200;    // how long a fetch serves from the cache (s)
    bool _isRuntimeUpdateSupported = false;  // follow the backend's real-time updates

    int ExpirationTimeInSeconds() const { return _expirationTimeInSeconds; }
    bool IsRuntimeUpdateSupported() const { return _isRuntimeUpdateSupported; }

    // Loaded once from the resources and kept; null when the build has none.
    static std::shared_ptr<FirebaseRemoteConfigSettings> Instance();
    // Tests only: sets the kept asset; `missing` makes the build have none.
    static void SetInstance(std::shared_ptr<FirebaseRemoteConfigSettings> instance, bool missing = false);

    static void Reflect(engine::TypeBuilder<FirebaseRemoteConfigSettings>& t);
};

}  // namespace tarvel
