// RemoteConfigDefaults: the defaults asset "RemoteConfigDefaults": the remote-config pairs shipped with the
// build, the table the game reads until a remote service answers.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/reflect/DataAsset.h"
#include "sdk/remoteconfig/IRemoteConfigDefaults.h"
#include "sdk/remoteconfig/KeyValue.h"
#include "sdk/remoteconfig/RemoteDataTypes.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

class RemoteConfigDefaults : public engine::DataAsset, public IRemoteConfigDefaults
{
public:
    static constexpr std::string_view kAssetName = "RemoteConfigDefaults";

    std::vector<KeyValue> _pairs;  // authored key/value texts, in order

    // A new map each call; a duplicated key keeps its first value.
    ConfigMapPtr GetDefaults() const override;

    // Design time (the editor command "Validate"): appends a pair {key, current value} for each field of the
    // listed remote data classes whose key no pair has, reports duplicated keys, then saves the asset (in
    // the running game it only logs that it may not). Throws when a class does not derive directly from
    // AbstractRemoteData.
    void Validate();
    void Validate(const std::vector<RemoteDataTypes::Type>& types);

    // Loaded once from the resources and kept; a build without it reads as no pairs.
    static std::shared_ptr<RemoteConfigDefaults> Instance();
    // Tests only: replaces the kept asset (null: load again on next use).
    static void SetInstance(std::shared_ptr<RemoteConfigDefaults> instance);

    static void Reflect(engine::TypeBuilder<RemoteConfigDefaults>& t);
};

}  // namespace tarvel
