// EngineEventsDispatcher: the component on the SDK root object that re-raises focus, pause and destruction.
#pragma once

#include "engine/core/Component.h"
#include "sdk/core/device/IEngineEventsDispatcher.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

class EngineEventsDispatcher : public engine::Component, public IEngineEventsDispatcher
{
public:
    static void Reflect(engine::TypeBuilder<EngineEventsDispatcher>& t);
    engine::Event<bool>& OnFocus() override { return onFocus_; }
    engine::Event<bool>& OnPause() override { return onPause_; }
    engine::Event<>& OnDispatcherDestroy() override { return onDispatcherDestroy_; }
    bool IsPaused() const override { return isPaused_; }
    bool IsFocused() const override { return isFocused_; }

protected:
    void OnCreate() override;  // reads the application's current focus
    void OnFocus(bool focused) override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

private:
    engine::Event<bool> onFocus_;
    engine::Event<bool> onPause_;
    engine::Event<> onDispatcherDestroy_;
    bool isPaused_ = false;
    bool isFocused_ = false;
};

}  // namespace tarvel
