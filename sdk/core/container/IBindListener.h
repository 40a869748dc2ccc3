// IBindListener: hears when a binding receives a (new, non-empty) resolve strategy; the container is one.
#pragma once

namespace tarvel
{

class IBindInfo;

class IBindListener
{
public:
    virtual ~IBindListener() = default;
    virtual void OnResolveStrategyDefined(IBindInfo& binding) = 0;
};

}  // namespace tarvel
