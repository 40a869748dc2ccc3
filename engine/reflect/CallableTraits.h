// CallableTraits<F>: the object type and the argument types of a member function or of a callable taking T&.
#pragma once

#include <tuple>
#include <type_traits>

namespace engine::detail
{

template <class F, class = void>
struct CallableTraits;

template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...)>
{
    using Self = C;
    using Args = std::tuple<A...>;
};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...) const> : CallableTraits<R (C::*)(A...)>
{
};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...) noexcept> : CallableTraits<R (C::*)(A...)>
{
};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...) const noexcept> : CallableTraits<R (C::*)(A...)>
{
};

// A free function or a lambda whose first parameter is the object.
template <class R, class S, class... A>
struct CallableTraits<R (*)(S&, A...)>
{
    using Self = std::remove_cv_t<S>;
    using Args = std::tuple<A...>;
};

template <class L>
struct LambdaTraits;
template <class R, class L, class S, class... A>
struct LambdaTraits<R (L::*)(S&, A...) const>
{
    using Self = std::remove_cv_t<S>;
    using Args = std::tuple<A...>;
};
template <class R, class L, class S, class... A>
struct LambdaTraits<R (L::*)(S&, A...)> : LambdaTraits<R (L::*)(S&, A...) const>
{
};

template <class F>
struct CallableTraits<F, std::void_t<decltype(&F::operator())>> : LambdaTraits<decltype(&F::operator())>
{
};

}  // namespace engine::detail
