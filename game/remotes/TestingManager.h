// TestingManager: a test object that survives scene loads; a reloaded scene's copy removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{
namespace FireTesting
{

class TestingManager : public engine::Component
{
public:
    static inline engine::Ref<TestingManager> Instance;  // the surviving copy

    static void Reflect(engine::TypeBuilder<TestingManager>& t);

protected:
    void OnCreate() override;
};

}  // namespace FireTesting
}  // namespace game
