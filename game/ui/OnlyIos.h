// OnlyIos: marks an object meant for the other phone platform only; here it always hides itself.
#pragma once

#include "engine/core/Component.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class OnlyIos : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<OnlyIos>& t);

protected:
    void OnEnable() override;
};

}  // namespace game
