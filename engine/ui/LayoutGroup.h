// LayoutGroup: places its children in a column or a row, with padding and spacing (the base of both kinds).
#pragma once

#include "engine/core/Component.h"

namespace engine
{

class RectTransform;
template <class T>
class TypeBuilder;

// Children (active, with a rect transform) go from the top-left corner in hierarchy order, anchored to
// that corner. Along each axis a child keeps its own size unless the group controls it: then it gets its
// preferred size along the layout's axis (a text's or a nested group's content, else its current size)
// and the group's inner size across it. Laid out by LayoutRebuilder (the canvas update does it too).
class LayoutGroup : public Component
{
public:
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    float spacing = 0.0f;  // canvas units between children
    bool childControlWidth = false;
    bool childControlHeight = false;

    virtual int Axis() const = 0;  // 0: a row, 1: a column

    // The size its children need along an axis, padding included.
    float PreferredSize(int axis);
    // Sizes and places the children along one axis (widths first, so texts know their width for height).
    void Arrange(int axis);

    static void Reflect(TypeBuilder<LayoutGroup>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
