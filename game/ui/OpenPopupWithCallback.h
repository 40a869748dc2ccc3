// OpenPopupWithCallback: drives one popup from buttons and raises its own events once the popup has
// finished opening or closing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class Popup;

class OpenPopupWithCallback : public engine::Component
{
public:
    engine::Ref<Popup> popup;
    engine::WiredEvent<> openCallback;   // once the popup is open
    engine::WiredEvent<> closeCallback;  // once the popup is closed (at once when it was not open)

    void Open();
    void Close();

    static void Reflect(engine::TypeBuilder<OpenPopupWithCallback>& t);
};

}  // namespace game
