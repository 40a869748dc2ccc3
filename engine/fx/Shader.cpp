/*
 * Keeps the built-in shaders in one table, made on the first call to All, and finds them by name.
 */
#include "engine/fx/Shader.h"

#include "engine/base/Log.h"

namespace engine
{

const std::vector<std::shared_ptr<const Shader>>& Shader::All()
{
    // Find hands out these same objects, so two lookups of one name give equal pointers.
    static const std::vector<std::shared_ptr<const Shader>> shaders = {
        std::make_shared<const Shader>("Standard", Lighting::Lit, false),
        std::make_shared<const Shader>("Unlit/Color", Lighting::Unlit, false),
        std::make_shared<const Shader>("Unlit/Transparent", Lighting::Unlit, true),
        std::make_shared<const Shader>("Sprites/Default", Lighting::Unlit, true),
        std::make_shared<const Shader>("Particles/Standard Unlit", Lighting::Unlit, true),
        std::make_shared<const Shader>("Road/Splat", Lighting::Lit, false, true),
    };
    return shaders;
}

std::shared_ptr<const Shader> Shader::Find(std::string_view name)
{
    // The match is exact and case-sensitive: "unlit/color" is logged and gives nullptr.
    for (const auto& shader : All())
        if (shader->Name() == name)
            return shader;
    Log::Warning("Shader: no shader named '{0}'", std::string(name));
    return nullptr;
}

}  // namespace engine
