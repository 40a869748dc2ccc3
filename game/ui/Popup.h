// Popup: opens and closes a popup panel (showing and hiding its object) with events and a completion
// callback. The open and close animations are instant for now.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/WiredEvent.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class Popup : public engine::Component
{
public:
    engine::WiredEvent<> onEnablePopup;   // raised when fully open
    engine::WiredEvent<> onDisablePopup;  // raised when closing starts

    void Open();
    void Open(std::function<void()> callback);  // at once when already open
    void Close();
    void Close(std::function<void()> callback);  // at once when not open
    bool IsOpen() const { return opened_; }

    static void Reflect(engine::TypeBuilder<Popup>& t);

private:
    void Play(bool opening);

    std::function<void()> pendingCallback_;
    bool opened_ = false;
    bool animating_ = false;
};

}  // namespace game
