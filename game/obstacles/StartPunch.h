// StartPunch: a developer tool that kicks its body forward when P is pressed.
#pragma once

#include "engine/core/Component.h"

namespace engine
{
template <class T>
class TypeBuilder;
}

namespace game
{

class StartPunch : public engine::Component
{
public:
    float impulse = 50000.0f;  // along the object's forward (N s)

    static void Reflect(engine::TypeBuilder<StartPunch>& t);

protected:
    void OnUpdate() override;
};

}  // namespace game
