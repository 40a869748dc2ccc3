// VerticalLayoutGroup: stacks its children from the top down.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine
{

template <class T>
class TypeBuilder;

class VerticalLayoutGroup : public LayoutGroup
{
public:
    int Axis() const override { return 1; }
    static void Reflect(TypeBuilder<VerticalLayoutGroup>& t);
};

}  // namespace engine
