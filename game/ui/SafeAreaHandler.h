// SafeAreaHandler: fits a top panel below the screen's unsafe top band (a notch or a status bar) by
// growing, moving or shrinking it; the scene wires one of the three to Activate.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "engine/math/Vector2.h"

namespace engine
{
class Canvas;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class SafeAreaHandler : public engine::Component
{
public:
    engine::WiredEvent<> Activate;  // raised at start: wire one of the Apply methods
    float scale = 1.0f;             // share of the inset applied

    float TopInset() const;  // the unsafe top band in canvas units; 0 without a usable canvas
    void ApplySafeAreaWithSize();
    void ApplySafeAreaWithHeight();
    void ApplySafeAreaOffset();

    static void Reflect(engine::TypeBuilder<SafeAreaHandler>& t);

protected:
    void OnStart() override;

private:
    engine::Ref<engine::RectTransform> rect_;
    engine::Ref<engine::Canvas> canvas_;
    engine::Vector2 startSize_;
    engine::Vector2 startPosition_;
};

}  // namespace game
