// RectMask2D: clips the graphics below it to its rect, for drawing and for pointer hits (scroll viewports).
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine
{

template <class T>
class TypeBuilder;

class RectMask2D : public Component
{
public:
    // The enabled masks (graphics look their clip up in this short list).
    static const std::vector<RectMask2D*>& Enabled();

    static void Reflect(TypeBuilder<RectMask2D>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
