/*
 * Holds the scene look in one static Settings object that each accessor reaches through S(). The
 * setters store values and nothing here draws. Ambient light is a value of its own: changing the
 * sky or skybox leaves it alone until UpdateEnvironment derives it again, which also overwrites a
 * colour given to SetAmbientLight.
 */
#include "engine/fx/RenderSettings.h"

#include <algorithm>

#include "engine/fx/Material.h"
#include "engine/fx/Texture2D.h"

namespace engine
{

namespace
{
struct Settings
{
    Color skyColor{0.49f, 0.68f, 0.86f, 1.0f};
    std::shared_ptr<Material> skybox;
    int environmentUpdates = 0;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    Color ambient{0.4f, 0.4f, 0.45f, 1.0f};
    Vector3 sunDirection = Vector3(0.3f, -1.0f, 0.5f).Normalized();
    Color sunColor{1.0f, 0.96f, 0.88f, 1.0f};
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures;
};
// Built on the first call, so other statics may use the settings during start-up whatever their
// construction order.
Settings& S()
{
    static Settings settings;
    return settings;
}
}  // namespace

Color RenderSettings::SkyColor()
{
    // Read live from the material, so a later change of its colour shows without another
    // SetSkybox.
    return S().skybox ? S().skybox->color : S().skyColor;
}
void RenderSettings::SetSkyColor(const Color& color)
{
    S().skyColor = color;
}
const std::shared_ptr<Material>& RenderSettings::Skybox()
{
    return S().skybox;
}
void RenderSettings::SetSkybox(std::shared_ptr<Material> material)
{
    S().skybox = std::move(material);
}
void RenderSettings::UpdateEnvironment()
{
    const Color sky = SkyColor();
    // Alpha stays 1 while the channels are dimmed: the default sky (0.49, 0.68, 0.86) gives about
    // (0.29, 0.41, 0.52).
    S().ambient = Color(sky.r * 0.6f, sky.g * 0.6f, sky.b * 0.6f, 1.0f);
    ++S().environmentUpdates;
}
int RenderSettings::EnvironmentUpdates()
{
    return S().environmentUpdates;
}

bool RenderSettings::Fog()
{
    return S().fog;
}
void RenderSettings::SetFog(bool enabled)
{
    S().fog = enabled;
}
Color RenderSettings::FogColor()
{
    return S().fogColor;
}
void RenderSettings::SetFogColor(const Color& color)
{
    S().fogColor = color;
}
float RenderSettings::FogStartDistance()
{
    return S().fogStart;
}
float RenderSettings::FogEndDistance()
{
    return S().fogEnd;
}
void RenderSettings::SetFogDistances(float start, float end)
{
    S().fogStart = start;
    // For example, (50, 20) is stored as 50 and 50.001.
    S().fogEnd = std::max(end, start + 0.001f);  // a zero-length ramp would divide by zero in the shader
}

Color RenderSettings::AmbientLight()
{
    return S().ambient;
}
void RenderSettings::SetAmbientLight(const Color& color)
{
    S().ambient = color;
}
Vector3 RenderSettings::SunDirection()
{
    return S().sunDirection;
}
void RenderSettings::SetSunDirection(const Vector3& direction)
{
    const Vector3 d = direction.Normalized();
    // A direction that normalises to no length is dropped and the previous one stays.
    if (d.SqrMagnitude() > 0.0f)
        S().sunDirection = d;
}
Color RenderSettings::SunColor()
{
    return S().sunColor;
}
void RenderSettings::SetSunColor(const Color& color)
{
    S().sunColor = color;
}

void RenderSettings::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture2D> texture)
{
    auto& textures = S().textures;
    // A null texture removes the name, so the map never holds null and a null lookup result means
    // unset.
    if (!texture)
    {
        if (auto it = textures.find(name); it != textures.end())
            textures.erase(it);
        return;
    }
    textures.insert_or_assign(std::string(name), std::move(texture));
}
std::shared_ptr<Texture2D> RenderSettings::GetGlobalTexture(std::string_view name)
{
    auto& textures = S().textures;
    auto it = textures.find(name);
    return it == textures.end() ? nullptr : it->second;
}
const std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& RenderSettings::GlobalTextures()
{
    return S().textures;
}

void RenderSettings::Reset()
{
    // Also zeroes the update count and releases the references to the skybox and textures.
    S() = Settings{};
}

}  // namespace engine
