// TestCloner: an object cloner for the test components, standing in for the type registry's.
#pragma once

#include <memory>

#include "engine/core/ComponentCopier.h"

namespace coretest
{

class TestCloner : public engine::IComponentCopier
{
public:
    std::unique_ptr<engine::Component> Clone(const engine::Component& source) override;
    void RemapReferences(engine::Component& copy, const engine::ReferenceMap& map) override;
};

}  // namespace coretest
