// IResolvable: an object that takes its dependencies from the container right after the container
// creates it (singleton and transient bindings).
#pragma once

namespace tarvel
{

class IServiceLocator;

class IResolvable
{
public:
    virtual ~IResolvable() = default;
    virtual void ResolveDependencies(IServiceLocator& serviceLocator) = 0;
};

}  // namespace tarvel
