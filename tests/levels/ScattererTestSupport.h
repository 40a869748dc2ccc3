// ScattererTestSupport: a content folder with two small templates ("Rock" scaled 2, "Tree") and a flat
// 1 km ground at y = 0 for the scatterers' tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneTypes.h"
#include "tests/support/TestPaths.h"

namespace levels::RoadBuilder
{

// Templates are written to disk and loaded through the asset store, so the scatterers get them as
// real content. The content root is shared static state, which is why it is saved in SetUp and put
// back in TearDown.
class ScattererFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::SetPlaying(false);
        engine::RegisterSceneTypes();
        previousRoot = engine::AssetStore::ContentRoot();
        const std::filesystem::path root = testsupport::MakeTempDir("scatter");
        std::filesystem::create_directories(root / "templates");
        // The unnamed stream is destroyed at the end of the statement, which closes the file, so
        // the text is on disk before LoadTemplate reads it.
        std::ofstream(root / "templates" / "Rock.json")
            << R"({"objects": [{"name": "Rock", "scale": [2, 2, 2]}]})";
        std::ofstream(root / "templates" / "Tree.json") << R"({"objects": [{"name": "Tree"}]})";
        // Must come before the two loads, whose paths are relative to this root.
        engine::AssetStore::SetContentRoot(root);
        rock = engine::AssetStore::LoadTemplate("templates/Rock");
        tree = engine::AssetStore::LoadTemplate("templates/Tree");
        // A fatal failure in SetUp makes gtest skip the test body, so tests can use both templates
        // without checking them.
        ASSERT_NE(rock, nullptr);
        ASSERT_NE(tree, nullptr);
    }
    void TearDown() override
    {
        engine::Runtime::Shutdown();
        engine::AssetStore::SetContentRoot(previousRoot);
    }

    static void Ground()
    {
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        // The box is 2 m high and centred at y = -1, so its top lies at 0. It reaches 500 m from
        // the origin along x and z.
        ground->GetTransform().SetPosition(engine::Vector3(0, -1, 0));
        ground->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(1000, 2, 1000));
    }

    std::filesystem::path previousRoot;
    std::shared_ptr<engine::ObjectTemplate> rock;
    std::shared_ptr<engine::ObjectTemplate> tree;
    engine::LogCapture log;
};

}  // namespace levels::RoadBuilder
