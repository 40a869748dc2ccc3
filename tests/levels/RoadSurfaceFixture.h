// RoadSurfaceFixture: a flat 5 x 5 grid of road vertices, 0.5 m apart from -1 to 1 m, under a mesh collider,
// for the run-time surface layer's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"

namespace levels::RoadBuilder
{

class RoadSurfaceFixture : public ::testing::Test
{
protected:
    void SetUp() override { engine::Runtime::SetPlaying(true); }
    void TearDown() override { engine::Runtime::Shutdown(); }

    // Vertex (i, j) is at x = -1 + 0.5 j, z = -1 + 0.5 i; index 12 is the centre, 13 is 0.5 m to its right.
    static engine::MeshPtr Grid(const std::string& name, bool coloured = true)
    {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = name;
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j)
                mesh->vertices.emplace_back(-1.0f + 0.5f * static_cast<float>(j), 0.0f,
                                            -1.0f + 0.5f * static_cast<float>(i));
        if (coloured)
            mesh->colors.assign(mesh->vertices.size(), engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
        for (uint32_t i = 0; i < 4; ++i)
            for (uint32_t j = 0; j < 4; ++j)
            {
                const uint32_t here = i * 5 + j;
                mesh->triangles.insert(mesh->triangles.end(),
                                       {here, here + 5, here + 1, here + 1, here + 5, here + 6});
            }
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        return mesh;
    }

    // The road object: a mesh holder and a mesh collider sharing `mesh`.
    static engine::MeshCollider* Road(const engine::MeshPtr& mesh, const engine::Vector3& position = {})
    {
        engine::GameObject* road = engine::GameObject::Create("Road");
        road->GetTransform().SetPosition(position);
        road->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        auto* collider = road->AddComponent<engine::MeshCollider>();
        collider->SetSharedMesh(mesh);
        return collider;
    }

    engine::LogCapture log;
};

}  // namespace levels::RoadBuilder
