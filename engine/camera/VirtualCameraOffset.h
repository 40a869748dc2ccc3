// VirtualCameraOffset: an extension on a virtual camera that shifts its final position in its own frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine
{

template <class T>
class TypeBuilder;

class VirtualCameraOffset : public Component
{
public:
    Vector3 offset;  // camera space: x right, y up, z forward (m)

    static void Reflect(TypeBuilder<VirtualCameraOffset>& t);
};

}  // namespace engine
