// InstanceResolveStrategy<T>: always the one object it was given (which may be empty).
#pragma once

#include <memory>
#include <utility>

#include "sdk/core/container/IResolveStrategy.h"

namespace tarvel
{

template <class T>
class InstanceResolveStrategy final : public IResolveStrategy<T>
{
public:
    explicit InstanceResolveStrategy(std::shared_ptr<T> instance) : instance_(std::move(instance)) {}

    std::shared_ptr<T> Resolve(IServiceLocator& /*serviceLocator*/) override { return instance_; }

private:
    std::shared_ptr<T> instance_;
};

}  // namespace tarvel
