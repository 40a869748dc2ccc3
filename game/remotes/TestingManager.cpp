#include "game/remotes/TestingManager.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace game
{
namespace FireTesting
{

void TestingManager::Reflect(engine::TypeBuilder<TestingManager>& t)
{
    t.Name("game::FireTesting::TestingManager").Base<engine::Component>();
}

void TestingManager::OnCreate()
{
    // The game scene is reloaded after every full completion; copies would pile up across loads.
    if (Instance && Instance.Get() != this)
    {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    Instance = engine::Ref<TestingManager>(this);
    engine::GameObject::KeepAcrossLoads(&GetGameObject());
}

}  // namespace FireTesting
}  // namespace game
