// TaxiSeat: marks where a taxi passenger sits in the car.
#pragma once

#include "engine/core/Component.h"

namespace engine
{
template <class T>
class TypeBuilder;
}

namespace game
{

class TaxiSeat : public engine::Component
{
public:
    float PassagerScale = 1.0f;  // uniform scale of the passenger in the seat

    static void Reflect(engine::TypeBuilder<TaxiSeat>& t);
};

}  // namespace game
