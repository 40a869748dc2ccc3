/*
 * Reflects the material list and lets code set its first slot.
 */
#include "engine/fx/MeshRenderer.h"

#include "engine/core/MeshFilter.h"
#include "engine/fx/Material.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t)
{
    t.Name("engine::MeshRenderer").Base<Component>().Requires<MeshFilter>();
    t.Field("materials", &MeshRenderer::materials);
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material)
{
    // An empty list has no front to assign to, so the first slot is created; later slots stay as
    // they are.
    if (materials.empty())
        materials.push_back(std::move(material));
    else
        materials.front() = std::move(material);
}

}  // namespace engine
