/*
 * Ties a material to its shader by name only: the name is what is stored and reflected, and
 * GetShader looks the shader up again on each call.
 */
#include "engine/fx/Material.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void Material::Reflect(TypeBuilder<Material>& t)
{
    t.Name("engine::Material").Base<DataAsset>();
    t.Field("shader", &Material::shaderName).Tooltip("built-in shader name, such as \"Sprites/Default\"");
    t.Field("color", &Material::color);
    t.Field("texture", &Material::texture).Tooltip("PNG file relative to the content root");
    t.Field("splatColors", &Material::splatColors).Tooltip("Road/Splat: colours of weights 0 to 4");
}

// A null shader is allowed and leaves the name at "Standard".
Material::Material(const std::shared_ptr<const Shader>& shader)
    : shaderName(shader ? shader->Name() : "Standard")
{
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName)
{
    auto shader = Shader::Find(shaderName);
    if (!shader)
        return nullptr;
    auto material = std::make_shared<Material>(shader);
    material->SetName(shader->Name());
    return material;
}

std::shared_ptr<const Shader> Material::GetShader() const
{
    for (const auto& shader : Shader::All())
        if (shader->Name() == shaderName)
            return shader;
    // The fallback is whatever shader comes first, so the list must not be empty and its order
    // matters.
    return Shader::All().front();
}

}  // namespace engine
