// HorizontalLayoutGroup: lines its children up from the left.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine
{

template <class T>
class TypeBuilder;

class HorizontalLayoutGroup : public LayoutGroup
{
public:
    int Axis() const override { return 0; }
    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& t);
};

}  // namespace engine
