// ContentSizeFitter: sizes its rect to its content (a text's lines, a layout group's children).
#pragma once

#include "engine/core/Component.h"

namespace engine
{

template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;

class ContentSizeFitter : public Component
{
public:
    enum class FitMode
    {
        Unconstrained,  // left as it is
        PreferredSize,  // the content's preferred size
    };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit(int axis);  // applies the fit along one axis (0 width, 1 height) now

    static void Reflect(TypeBuilder<ContentSizeFitter>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
void Reflect(EnumBuilder<ContentSizeFitter::FitMode>& e);

}  // namespace engine
