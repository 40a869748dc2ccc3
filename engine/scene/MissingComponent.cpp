/*
 * Holds its own copy of a component's JSON record and takes the authored type name from it.
 */
#include "engine/scene/MissingComponent.h"

#include <nlohmann/json.hpp>

namespace engine
{

MissingComponent::MissingComponent()
    : record_(std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::object()))
{
}

// Defined here because destroying the record needs the full JSON type, which the header only
// forward-declares.
MissingComponent::~MissingComponent() = default;

const nlohmann::ordered_json& MissingComponent::Record() const
{
    return *record_;
}

void MissingComponent::SetRecord(const nlohmann::ordered_json& record)
{
    *record_ = record;
    // A record that is not an object also ends up with an empty type.
    type_ = record.contains("type") && record["type"].is_string() ? record["type"].get<std::string>() : "";
}

}  // namespace engine
