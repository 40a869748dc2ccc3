// TarvelBootstrap: placed in the boot scene; starts the SDK when it starts.
#pragma once

#include "engine/core/Component.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

class TarvelBootstrap : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<TarvelBootstrap>& t);

protected:
    void OnStart() override;
};

}  // namespace tarvel
