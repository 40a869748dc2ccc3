// LevelUnlockManager: the registry of LevelUnlockSelf markers, re-checked when a car, rope or income level
// changes. The registry outlives scenes; markers destroyed with their scene drop out at the next check.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class LevelUnlockSelf;
class UpgradeManager;

class LevelUnlockManager : public engine::Component
{
public:
    static inline engine::Ref<LevelUnlockManager> Instance;  // the first manager; a later one destroys itself

    static void Register(LevelUnlockSelf* marker);  // each marker at most once
    static void Unregister(LevelUnlockSelf* marker);
    static void CheckAll();
    static int RegisteredCount() { return static_cast<int>(registeredObjects_.size()); }

    static void Reflect(engine::TypeBuilder<LevelUnlockManager>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    static inline std::vector<engine::Ref<LevelUnlockSelf>> registeredObjects_;
    engine::Ref<UpgradeManager> upgrades_;
    engine::ListenerId carHook_ = 0, ropeHook_ = 0, incomeHook_ = 0;
    bool duplicate_ = false;
};

}  // namespace game
