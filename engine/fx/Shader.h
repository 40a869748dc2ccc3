// Shader: a built-in way of drawing a surface, found by name the way authored materials name it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Shader
{
public:
    enum class Lighting
    {
        Lit,    // one directional light plus ambient, fogged
        Unlit,  // colour as given
    };

    // The built-in shaders: "Standard" (lit, opaque), "Unlit/Color" (opaque), "Unlit/Transparent",
    // "Sprites/Default" (unlit, vertex colour times tint, alpha blended), "Particles/Standard Unlit"
    // (alpha blended), "Road/Splat" (lit, opaque; vertex colour R, G, B, A are the weights of road
    // materials 1 to 4 over the plain road 0, as the road builder writes them). nullptr, with a warning,
    // for any other name.
    static std::shared_ptr<const Shader> Find(std::string_view name);
    static const std::vector<std::shared_ptr<const Shader>>& All();

    const std::string& Name() const { return name_; }
    Lighting GetLighting() const { return lighting_; }
    bool Transparent() const { return transparent_; }  // alpha blended, drawn after opaque surfaces
    bool Splat() const { return splat_; }              // vertex colours are material weights

    Shader(std::string name, Lighting lighting, bool transparent, bool splat = false)
        : name_(std::move(name)), lighting_(lighting), transparent_(transparent), splat_(splat)
    {
    }

private:
    std::string name_;
    Lighting lighting_;
    bool transparent_;
    bool splat_;
};

}  // namespace engine
