/*
 * Keeps one shared list of the enabled masks, which each mask joins in OnEnable and leaves in
 * OnDisable.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

namespace
{
std::vector<RectMask2D*>& Masks()
{
    static std::vector<RectMask2D*> masks;
    return masks;
}
}  // namespace

const std::vector<RectMask2D*>& RectMask2D::Enabled()
{
    return Masks();
}

void RectMask2D::OnEnable()
{
    // Added at most once, although the erase in OnDisable would remove duplicates as well.
    if (std::find(Masks().begin(), Masks().end(), this) == Masks().end())
        Masks().push_back(this);
}

void RectMask2D::OnDisable()
{
    std::erase(Masks(), this);
}

void RectMask2D::Reflect(TypeBuilder<RectMask2D>& t)
{
    t.Base<Component>().Requires<RectTransform>();
}

}  // namespace engine
