// TransientResolveStrategy<TImpl, T>: a new TImpl on every resolve; the caller owns it.
#pragma once

#include <memory>
#include <type_traits>

#include "sdk/core/container/IResolvable.h"
#include "sdk/core/container/IResolveStrategy.h"

namespace tarvel
{

// Holds no state, so each resolve is independent of earlier ones.
template <class TImpl, class T>
class TransientResolveStrategy final : public IResolveStrategy<T>
{
public:
    static_assert(std::is_convertible_v<TImpl*, T*>, "TImpl must derive from T");
    static_assert(std::is_default_constructible_v<TImpl>, "TImpl needs a parameterless constructor");

    std::shared_ptr<T> Resolve(IServiceLocator& serviceLocator) override
    {
        auto created = std::make_shared<TImpl>();
        if constexpr (std::is_base_of_v<IResolvable, TImpl>)
        {
            // Nothing is remembered here, so two transient types that resolve each other in
            // ResolveDependencies would recurse without end.
            static_cast<IResolvable&>(*created).ResolveDependencies(serviceLocator);
        }
        // The pointer made for TImpl keeps its deleter when converted, so TImpl is destroyed
        // correctly even through T.
        return created;
    }
};

}  // namespace tarvel
