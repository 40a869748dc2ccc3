// SingletonResolveStrategy<TImpl, T>: one TImpl for the life of the binding, created on first resolve.
#pragma once

#include <memory>
#include <type_traits>

#include "sdk/core/container/IResolvable.h"
#include "sdk/core/container/IResolveStrategy.h"

namespace tarvel
{

template <class TImpl, class T>
class SingletonResolveStrategy final : public IResolveStrategy<T>
{
public:
    static_assert(std::is_convertible_v<TImpl*, T*>, "TImpl must derive from T");
    static_assert(std::is_default_constructible_v<TImpl>, "TImpl needs a parameterless constructor");

    std::shared_ptr<T> Resolve(IServiceLocator& serviceLocator) override
    {
        if (!isInitialized_)
        {
            auto created = std::make_shared<TImpl>();
            instance_ = created;
            // Marked before its dependencies resolve, so a dependency cycle meets this object, not a second.
            isInitialized_ = true;
            if constexpr (std::is_base_of_v<IResolvable, TImpl>)
            {
                static_cast<IResolvable&>(*created).ResolveDependencies(serviceLocator);
            }
        }
        return instance_;
    }

    bool IsInitialized() const { return isInitialized_; }

private:
    std::shared_ptr<T> instance_;
    bool isInitialized_ = false;
};

}  // namespace tarvel
