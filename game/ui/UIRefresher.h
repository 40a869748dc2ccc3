// UIRefresher: rebuilds its own layout two scheduler steps after it is enabled, once its content has
// settled (enable, next step Refresh, next step rebuild).
#pragma once

#include "engine/core/Component.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class UIRefresher : public engine::Component
{
public:
    void Refresh();  // rebuilds at the next scheduler step

    static void Reflect(engine::TypeBuilder<UIRefresher>& t);

protected:
    void OnEnable() override;
};

}  // namespace game
