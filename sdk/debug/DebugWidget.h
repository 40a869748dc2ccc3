// DebugWidget: the floating button that opens the debug panel: it can be dragged anywhere, keeps its
// place in the settings store, and opens the panel on a tap that was not a drag.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

class DebugWidget : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler,
                    public engine::IPointerUpHandler
{
public:
    engine::Vector2 _defaultPosition{-560.0f,
                                     250.0f};  // anchored position before the first drag (canvas units)

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    bool IsDrag() const { return isDrag_; }

    static void Reflect(engine::TypeBuilder<DebugWidget>& t);

protected:
    void OnEnable() override;

private:
    bool isDrag_ = false;
};

}  // namespace tarvel
