// LinkComponent: a test component holding references, to check how Instantiate remaps them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace coretest
{

class LinkComponent : public engine::Component
{
public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Component> component;
};

}  // namespace coretest
