/*
 * Creates the presenter component and binds that same instance for lookups; without a root object
 * it logs an error and binds nothing.
 */
#include "sdk/webpresenter/WebPresenterInstaller.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/webpresenter/InAppWebPresenter.h"

namespace tarvel
{

void WebPresenterInstaller::Install()
{
    engine::GameObject* root = Tarvel::Instance().RootObject();
    if (!root)
    {
        Tarvel::Logger().LogError("WebPresenterInstaller: the SDK has no root object");
        return;
    }
    // The shared pointer made from this has no owner count, so it dangles once the component is
    // destroyed.
    auto* presenter = root->AddComponent<InAppWebPresenter>();
    // The component belongs to the root object; the container only refers to it.
    ServiceLocator().Bind<IWebPresenter>().FromInstance(
        std::shared_ptr<IWebPresenter>(std::shared_ptr<void>(), static_cast<IWebPresenter*>(presenter)));
}

}  // namespace tarvel
