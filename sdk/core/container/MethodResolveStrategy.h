// MethodResolveStrategy<T>: calls a parameterless factory on every resolve; no factory gives nothing.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "sdk/core/container/IResolveStrategy.h"

namespace tarvel
{

template <class T>
class MethodResolveStrategy final : public IResolveStrategy<T>
{
public:
    using Factory = std::function<std::shared_ptr<T>()>;

    explicit MethodResolveStrategy(Factory factory) : factory_(std::move(factory)) {}

    std::shared_ptr<T> Resolve(IServiceLocator& /*serviceLocator*/) override
    {
        return factory_ ? factory_() : nullptr;
    }

private:
    Factory factory_;
};

}  // namespace tarvel
