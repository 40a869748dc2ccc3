/*
 * Resizes a rect along one axis to the preferred size LayoutRebuilder reports for it. Enabled
 * fitters are counted in LayoutRebuilder, and a size changes only when Fit is called.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

void Reflect(EnumBuilder<ContentSizeFitter::FitMode>& e)
{
    e.Name("engine::ContentSizeFitter::FitMode")
        .Value("Unconstrained", ContentSizeFitter::FitMode::Unconstrained)
        .Value("PreferredSize", ContentSizeFitter::FitMode::PreferredSize);
}

void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& t)
{
    t.Base<Component>().Requires<RectTransform>();
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    t.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::OnEnable()
{
    LayoutRebuilder::CountLayout(1);
}

void ContentSizeFitter::OnDisable()
{
    // Pairs with the +1 in OnEnable; an unmatched call would leave the count wrong.
    LayoutRebuilder::CountLayout(-1);
}

void ContentSizeFitter::Fit(int axis)
{
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || !IsActiveAndEnabled())
        return;
    // Axis 0 reads the horizontal mode and any other value the vertical one; Unconstrained leaves
    // the size alone.
    if ((axis == 0 ? horizontalFit : verticalFit) == FitMode::PreferredSize)
        rect->SetSizeWithCurrentAnchors(axis, LayoutRebuilder::PreferredSize(*rect, axis));
}

}  // namespace engine
