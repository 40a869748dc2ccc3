// TaxiUIManager: the scene's entry to the ride reward pop.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
template <class T>
class TypeBuilder;
}

namespace game
{

class RideRewardText;

class TaxiUIManager : public engine::Component
{
public:
    static inline engine::Ref<TaxiUIManager> Instance;  // empty when none; a second copy destroys its object

    engine::Ref<RideRewardText> rideRewardText;

    void ShowRideReward(int reward);

    static void Reflect(engine::TypeBuilder<TaxiUIManager>& t);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace game
