// Material: how a renderer draws its surface: a shader by name, a tint colour and an optional texture.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fx/Shader.h"
#include "engine/math/Color.h"
#include "engine/reflect/DataAsset.h"

namespace engine
{

template <class T>
class TypeBuilder;

// A content file names its shader; code makes one from a shader it found. Renderers share a material,
// so changing its colour changes every renderer that uses it.
class Material : public DataAsset
{
public:
    std::string shaderName = "Standard";
    Color color = Color::White();
    std::string texture;  // PNG file relative to the content root; empty: no texture
    // "Road/Splat": colours of weights 0 to 4 (the plain surface, then vertex colour R, G, B, A); fewer than
    // five keep the built-in road colours.
    std::vector<Color> splatColors;

    Material() = default;
    explicit Material(const std::shared_ptr<const Shader>& shader);

    // nullptr when no shader has that name (the warning names it).
    static std::shared_ptr<Material> Create(std::string_view shaderName);

    // The shader the name finds; "Standard" stands in for an unknown name so the surface still shows.
    std::shared_ptr<const Shader> GetShader() const;

    static void Reflect(TypeBuilder<Material>& t);
};

}  // namespace engine
