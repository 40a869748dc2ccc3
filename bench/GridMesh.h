// GridMesh: the benches' ground, a grid of one-metre cells with a vertex at every grid point and its
// height taken from a function, two triangles a cell.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Mesh.h"

namespace benchsupport
{

template <class Height>
engine::MeshPtr GridMesh(std::string name, int cellsX, int cellsZ, Height&& height)
{
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = std::move(name);
    mesh->indexFormat = engine::IndexFormat::UInt32;
    for (int j = 0; j <= cellsZ; ++j)
        for (int i = 0; i <= cellsX; ++i)
        {
            const float x = static_cast<float>(i), z = static_cast<float>(j);
            mesh->vertices.push_back(engine::Vector3(x, height(x, z), z));
        }
    auto v = [cellsX](int i, int j)
    {
        return static_cast<uint32_t>(j * (cellsX + 1) + i);
    };
    for (int j = 0; j < cellsZ; ++j)
        for (int i = 0; i < cellsX; ++i)
            mesh->triangles.insert(mesh->triangles.end(), {v(i, j), v(i, j + 1), v(i + 1, j), v(i + 1, j),
                                                           v(i, j + 1), v(i + 1, j + 1)});
    return mesh;
}

}  // namespace benchsupport
