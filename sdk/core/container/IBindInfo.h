// IBindInfo: the container's untyped view of one binding, for lookups by type and ResolveMany.
#pragma once

#include <memory>

#include "sdk/core/container/TypeKey.h"

namespace tarvel
{

class IBindListener;

class IBindInfo
{
public:
    virtual ~IBindInfo() = default;

    virtual TypeKey Key() const = 0;  // the bound type
    virtual bool HasStrategy() const = 0;
    // The resolved object as a pointer to the bound type (empty without a strategy); shares ownership.
    virtual std::shared_ptr<void> ResolveObject() = 0;
    virtual void SetBindListener(IBindListener* listener) = 0;
};

}  // namespace tarvel
