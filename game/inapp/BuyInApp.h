// BuyInApp: a shop button's purchase of its catalogue entry; runs its success list when the goods came.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/WiredEvent.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class InAppData;

class BuyInApp : public engine::Component
{
public:
    std::shared_ptr<InAppData> inApp;
    engine::WiredEvent<> OnSuccses;  // the authored name, bound by scene data

    void UI_BuyInApp();

    static void Reflect(engine::TypeBuilder<BuyInApp>& t);
};

}  // namespace game
