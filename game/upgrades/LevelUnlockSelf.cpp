/*
 * Decides whether its own object is active by comparing one upgrade level with requiredLevel. It
 * registers on creation and leaves on destruction, not on enable and disable, so a marker that has
 * hidden its own object is still checked and can show it again.
 */
#include "game/upgrades/LevelUnlockSelf.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/upgrades/LevelUnlockManager.h"
#include "game/upgrades/UpgradeManager.h"

namespace game
{

void LevelUnlockSelf::Reflect(engine::TypeBuilder<LevelUnlockSelf>& t)
{
    t.Name("game::LevelUnlockSelf").Base<engine::Component>();
    t.Field("unlockType", &LevelUnlockSelf::unlockType);
    t.Field("requiredLevel", &LevelUnlockSelf::requiredLevel);
    t.Field("invertLogic", &LevelUnlockSelf::invertLogic);
    t.Method("CheckAndUpdate", &LevelUnlockSelf::CheckAndUpdate);
}

void LevelUnlockSelf::OnCreate()
{
    LevelUnlockManager::Register(this);
}

void LevelUnlockSelf::OnDestroy()
{
    LevelUnlockManager::Unregister(this);
}

void LevelUnlockSelf::CheckAndUpdate()
{
    const UpgradeManager* upgrades = UpgradeManager::Instance.Get();
    if (!upgrades)
        return;
    int level = upgrades->CarLevel();
    if (unlockType == UnlockType::Rope)
        level = upgrades->RopeLevel();
    else if (unlockType == UnlockType::Income)
        level = upgrades->IncomeLevel();
    // The inequality negates the test when invertLogic is set: level 5 against requiredLevel 5
    // shows the object, or hides it when inverted.
    GetGameObject().SetActive((level >= requiredLevel) != invertLogic);
}

}  // namespace game
