// IServiceLocator: the SDK's dependency container, one binding per exact type. The typed operations are
// templates over a small untyped core that the container implements.
//
// Ownership: the container keeps what it creates (singletons) and what it is given as shared_ptr
// instances alive until the binding goes; transient objects belong to the caller.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "sdk/core/container/BindInfo.h"
#include "sdk/core/container/IBindInfo.h"
#include "sdk/core/container/IServiceInstaller.h"
#include "sdk/core/container/TypeKey.h"

namespace tarvel
{

class IServiceLocator
{
public:
    virtual ~IServiceLocator() = default;

    // A new binding for T; when T is bound already, a warning and an inert binding that ignores the
    // strategy call chained on it (the first binding stays).
    template <class T>
    BindInfo<T>& Bind()
    {
        const TypeKey key = TypeKey::Of<T>();
        if (FindBinding(key))
        {
            OnBindRefused(key);
            return BindInfo<T>::Refused();
        }
        auto binding = std::make_shared<BindInfo<T>>(*this);
        BindInfo<T>& result = *binding;
        StoreBinding(std::move(binding));
        return result;
    }

    // Removes T's binding; true when there was one.
    template <class T>
    bool UnBind()
    {
        return RemoveBinding(TypeKey::Of<T>());
    }

    // The object bound for exactly T; nothing (silently) when T is unbound or has no strategy yet.
    template <class T>
    std::shared_ptr<T> Resolve()
    {
        IBindInfo* binding = FindBinding(TypeKey::Of<T>());
        return binding ? static_cast<BindInfo<T>*>(binding)->Resolve() : nullptr;
    }

    // Every bound object whose bound type converts to T, in binding order. Only matching bindings are
    // resolved (so lazy singletons of other types are not created); empty results are left out.
    template <class T>
    std::vector<std::shared_ptr<T>> ResolveMany()
    {
        std::vector<std::shared_ptr<T>> found;
        VisitAssignable<T>(
            [&](std::shared_ptr<T> object)
            {
                found.push_back(std::move(object));
                return true;
            });
        return found;
    }

    // The first object ResolveMany would give; later bindings are not resolved.
    template <class T>
    std::shared_ptr<T> ResolveInterface()
    {
        std::shared_ptr<T> first;
        VisitAssignable<T>(
            [&](std::shared_ptr<T> object)
            {
                first = std::move(object);
                return false;
            });
        return first;
    }

    // Registers an installer under its concrete type; an Instant one is installed at once.
    virtual void AddInstaller(std::shared_ptr<IServiceInstaller> installer) = 0;

    // Forgets the installer registered under type T.
    template <class T>
    void RemoveInstaller()
    {
        RemoveInstaller(std::type_index(typeid(T)));
    }

    // Calls back once, with the binding, when T's binding next receives a strategy. A second subscriber
    // for T replaces the first.
    template <class T>
    void SubscribeToBind(std::function<void(BindInfo<T>&)> callback)
    {
        if (!callback)
        {
            AddBindSubscriber(TypeKey::Of<T>(), nullptr);
            return;
        }
        AddBindSubscriber(TypeKey::Of<T>(), [callback = std::move(callback)](IBindInfo& binding)
                          { callback(static_cast<BindInfo<T>&>(binding)); });
    }

    // Installs every registered installer not yet installed, by ascending priority.
    virtual void ProcessInstallers() = 0;
    // Drops every binding; installers and subscribers stay.
    virtual void Dispose() = 0;

protected:
    virtual IBindInfo* FindBinding(TypeKey type) const = 0;
    virtual void StoreBinding(std::shared_ptr<IBindInfo> binding) = 0;
    virtual bool RemoveBinding(TypeKey type) = 0;
    virtual void OnBindRefused(TypeKey type) = 0;
    // The bindings in binding order, held for the caller so resolving may bind or unbind.
    virtual std::vector<std::shared_ptr<IBindInfo>> Bindings() const = 0;
    virtual void RemoveInstaller(std::type_index installerType) = 0;
    virtual void AddBindSubscriber(TypeKey type, std::function<void(IBindInfo&)> callback) = 0;

private:
    // Resolves the bindings assignable to T in order, handing each non-empty object to visit until it
    // returns false.
    template <class T, class Visit>
    void VisitAssignable(Visit&& visit)
    {
        const TypeKey target = TypeKey::Of<T>();
        for (const std::shared_ptr<IBindInfo>& binding : Bindings())
        {
            const TypeKey bound = binding->Key();
            if (!bound.IsAssignableTo(target))
            {
                continue;
            }
            std::shared_ptr<void> object = binding->ResolveObject();
            if (!object)
            {
                continue;
            }
            T* converted = static_cast<T*>(bound.UpCast(object.get(), target));
            if (!converted)
            {
                continue;
            }
            if (!visit(std::shared_ptr<T>(std::move(object), converted)))
            {
                return;
            }
        }
    }
};

}  // namespace tarvel
