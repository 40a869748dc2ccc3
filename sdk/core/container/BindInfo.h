// BindInfo<T>: one binding of the container; its strategy setters choose how T is resolved and chain.
// A bind the container refuses hands back an inert binding that ignores every strategy call.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "sdk/core/container/IBindInfo.h"
#include "sdk/core/container/IBindListener.h"
#include "sdk/core/container/IResolveStrategy.h"
#include "sdk/core/container/InstanceResolveStrategy.h"
#include "sdk/core/container/InvalidCastError.h"
#include "sdk/core/container/MethodResolveStrategy.h"
#include "sdk/core/container/SingletonResolveStrategy.h"
#include "sdk/core/container/TransientResolveStrategy.h"
#include "sdk/core/container/TypeKey.h"

namespace tarvel
{

class IServiceLocator;

template <class T>
class BindInfo final : public IBindInfo
{
public:
    explicit BindInfo(IServiceLocator& serviceLocator) : serviceLocator_(&serviceLocator) {}
    BindInfo(const BindInfo&) = delete;
    BindInfo& operator=(const BindInfo&) = delete;

    // The binding handed back when the container refuses a second bind of T.
    static BindInfo& Refused()
    {
        static BindInfo refused;
        return refused;
    }
    // False for the refused binding.
    explicit operator bool() const { return serviceLocator_ != nullptr; }

    // One TImpl for the life of the binding: created on the first resolve, or at once (with its
    // dependencies resolved then) when lazyInitiate is false.
    template <class TImpl = T>
    BindInfo& AsSingleton(bool lazyInitiate = true)
    {
        if (!serviceLocator_)
        {
            return *this;
        }
        auto strategy = std::make_shared<SingletonResolveStrategy<TImpl, T>>();
        SetStrategy(strategy);
        if (!lazyInitiate)
        {
            strategy->Resolve(*serviceLocator_);
        }
        return *this;
    }

    // A new TImpl on every resolve.
    template <class TImpl = T>
    BindInfo& AsTransient()
    {
        if (serviceLocator_)
        {
            SetStrategy(std::make_shared<TransientResolveStrategy<TImpl, T>>());
        }
        return *this;
    }

    // Every resolve calls the factory; an empty factory resolves to nothing.
    BindInfo& FromMethod(std::function<std::shared_ptr<T>()> factory)
    {
        if (serviceLocator_)
        {
            SetStrategy(std::make_shared<MethodResolveStrategy<T>>(std::move(factory)));
        }
        return *this;
    }

    // Every resolve returns this object. Components owned by the engine are bound without ownership
    // (an aliasing shared_ptr with no owner); everything else the container keeps alive.
    BindInfo& FromInstance(std::shared_ptr<T> instance)
    {
        if (serviceLocator_)
        {
            SetStrategy(std::make_shared<InstanceResolveStrategy<T>>(std::move(instance)));
        }
        return *this;
    }

    // The untyped form: an object known only by some base class. It must be a T; otherwise
    // InvalidCastError is thrown and the binding keeps its strategy. An empty object stays empty.
    template <class U>
    requires(!std::is_convertible_v<U*, T*>) BindInfo& FromInstance(const std::shared_ptr<U>& object)
    {
        static_assert(std::is_polymorphic_v<U>, "an untyped instance must have a polymorphic type");
        if (!serviceLocator_)
        {
            return *this;
        }
        std::shared_ptr<T> typed;
        if (object)
        {
            typed = std::dynamic_pointer_cast<T>(object);
            if (!typed)
            {
                throw InvalidCastError(TypeKey::FullNameOf(typeid(*object)), TypeKey::Of<T>().FullName());
            }
        }
        return FromInstance(std::move(typed));
    }

    // The object of the current strategy; nothing without a strategy.
    std::shared_ptr<T> Resolve()
    {
        // Held for the call: a strategy replaced while it resolves must outlive its own call.
        std::shared_ptr<IResolveStrategy<T>> strategy = strategy_;
        return strategy ? strategy->Resolve(*serviceLocator_) : nullptr;
    }

    // The object as U when T converts to U, else nothing.
    template <class U>
    std::shared_ptr<U> Resolve()
    {
        if constexpr (std::is_convertible_v<T*, U*>)
        {
            return Resolve();
        }
        else
        {
            return nullptr;
        }
    }

    TypeKey Key() const override { return TypeKey::Of<T>(); }
    bool HasStrategy() const override { return strategy_ != nullptr; }
    std::shared_ptr<void> ResolveObject() override { return Resolve(); }
    void SetBindListener(IBindListener* listener) override { listener_ = listener; }

private:
    BindInfo() = default;

    // A new, non-empty strategy tells the listener once per change.
    void SetStrategy(std::shared_ptr<IResolveStrategy<T>> strategy)
    {
        if (strategy == strategy_)
        {
            return;
        }
        strategy_ = std::move(strategy);
        if (strategy_ && listener_)
        {
            listener_->OnResolveStrategyDefined(*this);
        }
    }

    IServiceLocator* serviceLocator_ = nullptr;
    IBindListener* listener_ = nullptr;
    std::shared_ptr<IResolveStrategy<T>> strategy_;
};

}  // namespace tarvel
