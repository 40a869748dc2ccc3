// CarSeat: marks the object the rider sits on, so the car registry can find the seat of any car template.
#pragma once

#include "engine/core/Component.h"

namespace engine
{
template <class T>
class TypeBuilder;
}

namespace game
{

class CarSeat : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<CarSeat>& t);
};

}  // namespace game
