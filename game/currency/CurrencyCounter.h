// CurrencyCounter: the label and icon that show one store currency's displayed value.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine
{
template <class T>
class TypeBuilder;
class Image;
class Text;
}  // namespace engine

namespace game
{

class CurrencyData;

class CurrencyCounter : public engine::Component
{
public:
    std::shared_ptr<CurrencyData> currency;
    engine::Ref<engine::Text> labelField;  // optional
    std::string labelFormat = "{0}";       // the displayed value as {0}
    engine::Ref<engine::Image> icon;

    void Refresh();

    static void Reflect(engine::TypeBuilder<CurrencyCounter>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ListenerId subscription_ = 0;
};

}  // namespace game
