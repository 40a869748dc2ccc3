/*
 * Checks that particle, trail and line components keep their field values through a write to scene
 * text and a read back. The test sets the fields on live components, writes the object, shuts the
 * runtime down and rebuilds everything from the text alone. The types have to be registered first,
 * because the writer and the reader depend on their reflected fields.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/fx/FxTypes.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/SceneWriter.h"

using namespace engine;

namespace
{

// Every field a scene sets must survive a write and a read; a field missing from Reflect would not.
TEST(FxTypesTest, EffectsComponentsRoundTripThroughASceneFile)
{
    Runtime::Shutdown();
    RegisterSceneTypes();
    RegisterFxTypes();
    // Capturing starts before the write, so the final count covers errors from both writing and
    // reading.
    LogCapture log;

    GameObject* object = GameObject::Create("Effects");
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->looping = false;
    particles->startLifetime = 1.5f;
    particles->startColor = Color(1, 0.5f, 0, 1);
    particles->simulationSpace = ParticleSystem::SimulationSpace::World;
    particles->bursts = {{0.25f, 12}};
    particles->shape.type = ParticleShape::Type::Sphere;
    particles->shape.radius = 0.5f;
    auto* trail = object->AddComponent<TrailRenderer>();
    trail->time = 0;
    trail->minVertexDistance = 0.3f;
    trail->numCapVertices = 2;
    auto* line = object->AddComponent<LineRenderer>();
    const Vector3 points[] = {{0, 1, 2}, {3, 4, 5}};
    line->SetPositions(points);
    line->useWorldSpace = false;
    const std::string text = SceneWriter::Write({object}, "fx");
    // Ends the first set of objects, so the text is all that carries over. The pointers to the
    // object and its components must not be used after this.
    Runtime::Shutdown();

    const SceneReader::Result result = SceneReader::Read(nlohmann::ordered_json::parse(text), "fx", nullptr);
    ASSERT_EQ(result.errors, 0) << text;
    ASSERT_EQ(result.roots.size(), 1u);
    GameObject* read = result.roots[0];
    // The reader leaves creation pending, so it is run here before the components are examined.
    read->RunDeferredCreation();
    auto* p = read->GetComponent<ParticleSystem>();
    auto* t = read->GetComponent<TrailRenderer>();
    auto* l = read->GetComponent<LineRenderer>();
    // Stops the test if a component is missing, as the checks below dereference all three.
    ASSERT_TRUE(p && t && l);
    EXPECT_FALSE(p->looping);
    EXPECT_FLOAT_EQ(p->startLifetime, 1.5f);
    EXPECT_EQ(p->startColor, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(p->simulationSpace, ParticleSystem::SimulationSpace::World);
    ASSERT_EQ(p->bursts.size(), 1u);
    EXPECT_EQ(p->bursts[0].count, 12);
    EXPECT_EQ(p->shape.type, ParticleShape::Type::Sphere);
    EXPECT_FLOAT_EQ(p->shape.radius, 0.5f);
    EXPECT_FLOAT_EQ(t->time, 0);
    EXPECT_FLOAT_EQ(t->minVertexDistance, 0.3f);
    EXPECT_EQ(t->numCapVertices, 2);
    // The count is asserted first because the next line reads the point at index 1.
    ASSERT_EQ(l->PositionCount(), 2);
    EXPECT_EQ(l->GetPosition(1), Vector3(3, 4, 5));
    EXPECT_FALSE(l->useWorldSpace);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    Runtime::Shutdown();
}

}  // namespace
