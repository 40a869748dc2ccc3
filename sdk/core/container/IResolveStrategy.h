// IResolveStrategy<T>: how a binding produces its object (singleton, transient, instance, method).
#pragma once

#include <memory>

namespace tarvel
{

class IServiceLocator;

template <class T>
class IResolveStrategy
{
public:
    virtual ~IResolveStrategy() = default;
    virtual std::shared_ptr<T> Resolve(IServiceLocator& serviceLocator) = 0;
};

}  // namespace tarvel
