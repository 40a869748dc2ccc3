/*
 * Creates the named object, marks it to survive scene loads and returns the listener component
 * added to it, as a plain pointer.
 */
#include "sdk/appsflyer/AppsFlyerListenerFactory.h"

#include <string>

#include "engine/core/GameObject.h"
#include "sdk/appsflyer/AppsFlyerListener.h"

namespace tarvel
{

IAppsFlyerListener* AppsFlyerListenerFactory::CreateListener()
{
    engine::GameObject* object = engine::GameObject::Create(std::string(kObjectName));
    engine::GameObject::KeepAcrossLoads(object);
    return object->AddComponent<AppsFlyerListener>();
}

}  // namespace tarvel
