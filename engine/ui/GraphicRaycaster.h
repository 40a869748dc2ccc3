// GraphicRaycaster: lets pointer events reach the graphics of the canvas it sits on.
#pragma once

#include "engine/core/Component.h"

namespace engine
{

template <class T>
class TypeBuilder;

// A sorting-root canvas takes part in pointer routing only with an enabled raycaster on its object (or,
// for a nested canvas, on its root canvas's object).
class GraphicRaycaster : public Component
{
public:
    static void Reflect(TypeBuilder<GraphicRaycaster>& t);
};

}  // namespace engine
