// AbstractRemoteData<T>: base of the remote data classes, typed records whose public fields the front end
// fills from remote config and that announce every refill.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/container/TypeKey.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/remoteconfig/IRemoteConfigData.h"

namespace tarvel
{

template <class T>
class AbstractRemoteData : public IRemoteConfigData
{
public:
    engine::Event<T&>& Updated() { return updated_; }
    void UpdateNotify() override { updated_.Invoke(GetInstance()); }
    bool IsPermanent() const override { return T::kIsPermanent; }
    std::string ClassName() const override { return TypeKey::ShortNameOf(typeid(T)); }
    // The fields T registers (T::Reflect, with RemoteKey where the remote key differs from the name).
    std::vector<RemoteField> Fields() override
    {
        return RemoteField::Of(engine::TypeRegistry::Register<T>(), static_cast<T*>(this));
    }

    // A new T bound in the container as its singleton instance. When T is bound already the container
    // warns and the bound object is kept and returned, so a type listed twice costs nothing.
    static std::shared_ptr<T> RegisterInstance(IServiceLocator& serviceLocator, ILogger& logger)
    {
        auto object = std::make_shared<T>();
        BindInfo<T>& binding = serviceLocator.Bind<T>();
        if (!binding)
            return serviceLocator.Resolve<T>();
        binding.FromInstance(object);
        logger.LogInfo("Bind " + TypeKey::Of<T>().FullName());
        return object;
    }

    // Registered along with T, so that the container still sees T as an IRemoteConfigData once T is.
    static void Reflect(engine::TypeBuilder<AbstractRemoteData>& t) { t.template Base<IRemoteConfigData>(); }

protected:
    T& GetInstance() { return static_cast<T&>(*this); }

private:
    engine::Event<T&> updated_;
};

}  // namespace tarvel
