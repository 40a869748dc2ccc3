// RegistryObjectCloner: copies components for Instantiate through their registered fields.
#pragma once

#include "engine/core/ObjectCloner.h"

namespace engine
{

class RegistryObjectCloner : public IObjectCloner
{
public:
    // Installs the one cloner (idempotent).
    static void Install();
    static RegistryObjectCloner& Instance();

    std::unique_ptr<Component> Clone(const Component& source) override;
    void RemapReferences(Component& copy, const ReferenceMap& map) override;
};

}  // namespace engine
