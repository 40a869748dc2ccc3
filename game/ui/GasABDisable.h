// GasABDisable: hides its object when the remote gas switch is off; decided once, when enabled.
#pragma once

#include "engine/core/Component.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class GasABDisable : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<GasABDisable>& t);

protected:
    void OnEnable() override;
};

}  // namespace game
