// RenderSettings: the scene-wide look: sky colour or skybox material, fog, sun and ambient light, and
// global shader textures by name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine
{

class Material;
class Texture2D;

// Values are kept whether or not anything draws them, so headless runs and tests can inspect them.
class RenderSettings
{
public:
    // The sky: the skybox material's colour when one is set, else the sky colour.
    static Color SkyColor();
    static void SetSkyColor(const Color& color);
    static const std::shared_ptr<Material>& Skybox();
    static void SetSkybox(std::shared_ptr<Material> material);
    // Recomputes the ambient light from the sky after a skybox change (the ambient is a dimmed sky).
    static void UpdateEnvironment();
    static int EnvironmentUpdates();  // how many refreshes ran since the last reset

    // Linear fog between the start and end distances from the camera.
    static bool Fog();
    static void SetFog(bool enabled);
    static Color FogColor();
    static void SetFogColor(const Color& color);
    static float FogStartDistance();  // (m)
    static float FogEndDistance();    // (m)
    static void SetFogDistances(float start, float end);

    static Color AmbientLight();
    static void SetAmbientLight(const Color& color);
    // The one directional light: the direction its rays travel (world space, normalised) and its colour.
    static Vector3 SunDirection();
    static void SetSunDirection(const Vector3& direction);
    static Color SunColor();
    static void SetSunColor(const Color& color);

    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    static std::shared_ptr<Texture2D> GetGlobalTexture(std::string_view name);  // nullptr when unset
    static const std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& GlobalTextures();

    // Back to the defaults (tests, scene resets).
    static void Reset();
};

}  // namespace engine
