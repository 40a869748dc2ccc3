// FixtureScene: a small scene with every kind of thing the renderer draws, at known places and colours.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Transform.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/RenderSettings.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rendertest
{

using namespace engine;

// The test checks pixels of this scene at 320 x 240: camera at (0, 0, -5) looking along +Z (60 degrees),
// so the plane z = 0 spans +-2.887 m vertically and +-3.849 m across.
struct FixtureOptions
{
    int width = 320;
    int height = 240;
    int extraWidgets = 0;    // more images and labels spread over the screen
    int extraParticles = 0;  // a sphere burst in front of the camera
    int gridTriangles = 0;   // a lit ground grid of about this many triangles
    int extraMeshes = 0;     // small lit boxes in rows behind the fixture, sharing a few materials
};

inline Color SkyColor()
{
    return {0.2f, 0.4f, 0.8f, 1.0f};
}

// A quad in the plane z = `z` facing the camera at -Z (front faces wind clockwise as seen).
inline MeshPtr Quad(float x0, float y0, float x1, float y1, float z, const Color& color)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}};
    mesh->normals.assign(4, Vector3(0, 0, -1));
    mesh->colors.assign(4, color);
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateBounds();
    return mesh;
}

// A wavy ground grid of n x n quads below the view.
inline MeshPtr Grid(int triangles)
{
    const int n = std::max(1, static_cast<int>(std::sqrt(triangles / 2.0)));
    auto mesh = std::make_shared<Mesh>();
    mesh->indexFormat = IndexFormat::UInt32;
    const float size = 40.0f;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
        {
            const float x = -size / 2 + size * i / n;
            const float z = -2.0f + size * j / n;
            mesh->vertices.push_back({x, -2.5f + 0.2f * std::sin(x * 1.3f) * std::cos(z * 0.7f), z});
            mesh->colors.push_back({0.3f + 0.2f * (i % 2), 0.6f, 0.3f, 1.0f});
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
        {
            const uint32_t a = static_cast<uint32_t>(j * (n + 1) + i);
            const uint32_t b = a + static_cast<uint32_t>(n + 1);
            mesh->triangles.insert(mesh->triangles.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

inline GameObject* MeshObject(const std::string& name, MeshPtr mesh, std::shared_ptr<Material> material)
{
    GameObject* object = GameObject::Create(name);
    object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    object->AddComponent<MeshRenderer>()->SetMaterial(std::move(material));
    return object;
}

// A centre-anchored widget of the given size at an offset (pixels) from the screen centre.
template <class T>
T* Widget(const std::string& name, Transform& parent, Vector2 position, Vector2 size)
{
    GameObject* object = GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object->AddComponent<T>();
}

inline void BuildFixtureScene(const FixtureOptions& options = {})
{
    Input::State().SetScreenSize(options.width, options.height);
    RenderSettings::Reset();
    RenderSettings::SetSkyColor(SkyColor());

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 0, -5});
    cameraObject->AddComponent<Camera>()->fieldOfView = 60;

    // The unlit red quad covers the centre; the lit green one sits to the left, half facing the sun.
    MeshObject("Red", Quad(-1, -1, 1, 1, 0, Color::Red()), Material::Create("Unlit/Color"));
    MeshObject("Green", Quad(-2.6f, -0.5f, -1.6f, 0.5f, 0, Color::Green()), Material::Create("Standard"));
    MeshObject("Behind", Quad(-1, -1, 1, 1, -10, Color::White()), nullptr);  // behind the camera

    // A magenta rope across the upper right.
    auto* rope = GameObject::Create("Rope")->AddComponent<LineRenderer>();
    rope->material = Material::Create("Sprites/Default");
    rope->startWidth = rope->endWidth = 0.3f;
    rope->startColor = rope->endColor = Color(1, 0, 1, 1);
    const Vector3 ropePoints[] = {{1.6f, 2, 0}, {3.5f, 2, 0}};
    rope->SetPositions(ropePoints);

    // One cyan particle, still, right of the centre.
    GameObject* sparkObject = GameObject::Create("Spark");
    sparkObject->GetTransform().SetPosition({2, 0.5f, 0});
    auto* spark = sparkObject->AddComponent<ParticleSystem>();
    spark->rateOverTime = 0;
    spark->bursts = {{0.0f, 1}};
    spark->shape.type = ParticleShape::Type::Point;
    spark->startSpeed = 0;
    spark->startSize = 0.6f;
    spark->startLifetime = 100;
    spark->startColor = Color(0, 1, 1, 1);

    // One unlit orange mesh particle (a small quad) low on the left; the test turns it by 45 degrees.
    GameObject* coinObject = GameObject::Create("Coin");
    coinObject->GetTransform().SetPosition({-1.44f, -1.44f, 0});
    auto* coin = coinObject->AddComponent<ParticleSystem>();
    coin->rateOverTime = 0;
    coin->bursts = {{0.0f, 1}};
    coin->shape.type = ParticleShape::Type::Point;
    coin->startSpeed = 0;
    coin->startLifetime = 100;
    coin->startColor = Color(1, 0.5f, 0, 1);
    coin->mesh = Quad(-0.3f, -0.3f, 0.3f, 0.3f, 0, Color::White());
    coin->material = Material::Create("Unlit/Color");

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform& canvas = canvasObject->GetTransform();
    Widget<Image>("Yellow", canvas, {100, -80}, {80, 40})->SetColor(Color::Yellow());
    auto* bar = Widget<Image>("Bar", canvas, {-100, -80}, {80, 40});
    bar->SetColor(Color::Blue());
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.5f);
    auto* faded = Widget<Image>("Faded", canvas, {20, 80}, {60, 40});
    faded->GetGameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Widget<Image>("Backing", canvas, {-85, 80}, {150, 60})->SetColor(Color::Black());
    auto* label = Widget<Text>("Label", canvas, {-85, 80}, {150, 60});
    label->fontSize = 40;
    label->SetText("Hi <color=#FF0000>R</color><sprite=0>");

    if (options.gridTriangles > 0)
        MeshObject("Ground", Grid(options.gridTriangles), Material::Create("Standard"));

    if (options.extraMeshes > 0)
    {
        auto box = std::make_shared<Mesh>(*Quad(-0.2f, -0.2f, 0.2f, 0.2f, 0, Color::White()));
        std::vector<std::shared_ptr<Material>> materials;
        for (int k = 0; k < 8; ++k)
        {
            materials.push_back(Material::Create("Standard"));
            materials.back()->color = Color(0.2f + 0.1f * k, 0.8f - 0.05f * k, 0.5f, 1.0f);
        }
        for (int i = 0; i < options.extraMeshes; ++i)
        {
            GameObject* object =
                MeshObject("Box " + std::to_string(i), box, materials[static_cast<size_t>(i * 5 % 8)]);
            object->GetTransform().SetPosition({-6.0f + 0.5f * static_cast<float>(i % 25),
                                                -2.0f + 0.5f * static_cast<float>(i / 25 % 10),
                                                6.0f + static_cast<float>(i / 250)});
        }
    }

    if (options.extraParticles > 0)
    {
        GameObject* burstObject = GameObject::Create("Burst");
        burstObject->GetTransform().SetPosition({0, 0, 3});
        auto* burst = burstObject->AddComponent<ParticleSystem>();
        burst->maxParticles = options.extraParticles;
        burst->rateOverTime = 0;
        burst->bursts = {{0.0f, options.extraParticles}};
        burst->shape.type = ParticleShape::Type::Sphere;
        burst->shape.radius = 2;
        burst->startSpeed = 0.5f;
        burst->startSize = 0.15f;
        burst->startLifetime = 1000;
        burst->startColor = Color(1, 0.8f, 0.2f, 0.8f);
    }

    for (int i = 0; i < options.extraWidgets; ++i)
    {
        const float x = static_cast<float>((i * 97) % options.width) - options.width / 2.0f;
        const float y = static_cast<float>((i * 53) % options.height) - options.height / 2.0f;
        if (i % 4 == 3)
        {
            auto* text = Widget<Text>("Label " + std::to_string(i), canvas, {x, y}, {160, 40});
            text->fontSize = 22;
            text->SetText("Coins " + std::to_string(i * 37));
        }
        else
        {
            auto* image = Widget<Image>("Image " + std::to_string(i), canvas, {x, y}, {48, 48});
            image->SetColor(Color(0.1f * (i % 10), 0.5f, 1.0f - 0.1f * (i % 10), 0.9f));
            if (i % 4 == 1)
            {
                image->type = Image::Type::Filled;
                image->SetFillAmount(0.3f + 0.07f * (i % 10));
            }
        }
    }
}

}  // namespace rendertest
