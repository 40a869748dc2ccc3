// DevelopmentBuild: a scene marker whose object removes itself when it starts.
#pragma once

#include "engine/core/Component.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

class DevelopmentBuild : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<DevelopmentBuild>& t);

protected:
    void OnStart() override;
};

}  // namespace tarvel
