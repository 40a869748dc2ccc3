// MeshRenderer: draws the mesh of its object's MeshFilter with one material per submesh slot.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine
{

class Material;
template <class T>
class TypeBuilder;

// Shown while enabled on an active object; vertex colours are multiplied by the material's colour.
// Our meshes have one index list, so the first material draws it; the others are kept for content.
class MeshRenderer : public Component
{
public:
    std::vector<std::shared_ptr<Material>> materials;

    // The first material; nullptr when there is none (drawn with the default lit look).
    std::shared_ptr<Material> GetMaterial() const { return materials.empty() ? nullptr : materials.front(); }
    void SetMaterial(std::shared_ptr<Material> material);  // replaces the first slot

    static void Reflect(TypeBuilder<MeshRenderer>& t);
};

}  // namespace engine
