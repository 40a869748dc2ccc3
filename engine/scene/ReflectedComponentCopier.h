// ReflectedComponentCopier: copies components for Instantiate through their registered fields.
#pragma once

#include "engine/core/ComponentCopier.h"

namespace engine
{

class ReflectedComponentCopier : public IComponentCopier
{
public:
    // Installs the one copier (idempotent).
    static void Install();
    static ReflectedComponentCopier& Instance();

    std::unique_ptr<Component> Clone(const Component& source) override;
    void RemapReferences(Component& copy, const ReferenceMap& map) override;
};

}  // namespace engine
