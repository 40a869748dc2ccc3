// MissingComponent: stands in for a component whose type is not registered, keeping its data for saving.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"

namespace engine
{

// A tool that runs without some library's types must not drop that library's components from the files
// it saves: their record is written back exactly as it was read.
class MissingComponent : public Component
{
public:
    MissingComponent();
    ~MissingComponent() override;

    const std::string& AuthoredType() const { return type_; }
    const nlohmann::ordered_json& Record() const;
    void SetRecord(const nlohmann::ordered_json& record);

private:
    std::string type_;
    std::unique_ptr<nlohmann::ordered_json> record_;
};

}  // namespace engine
