// LevelUnlockSelf: a scene object that shows itself from an upgrade level on (or, inverted, only below it).
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/EnumBuilder.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class LevelUnlockSelf : public engine::Component
{
public:
    enum class UnlockType : int
    {
        Car = 0,
        Rope = 1,
        Income = 2,
    };

    UnlockType unlockType = UnlockType::Car;
    int requiredLevel = 5;     // the level from which the object shows
    bool invertLogic = false;  // show only below requiredLevel instead

    void CheckAndUpdate();

    static void Reflect(engine::TypeBuilder<LevelUnlockSelf>& t);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

inline void Reflect(engine::EnumBuilder<LevelUnlockSelf::UnlockType>& e)
{
    using U = LevelUnlockSelf::UnlockType;
    e.Name("game::LevelUnlockSelf::UnlockType")
        .Value("Car", U::Car)
        .Value("Rope", U::Rope)
        .Value("Income", U::Income);
}

}  // namespace game
