/*
 * Builds spline knots from the positions of listed scene objects. The list is filled by hand or
 * from the component's children, and nothing reaches the spline until it is generated.
 */
#include "levels/SplineFromObjects.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/spline/SplineContainer.h"

namespace levels
{

void SplineFromObjects::Reflect(engine::TypeBuilder<SplineFromObjects>& t)
{
    using S = SplineFromObjects;
    t.Base<engine::Component>();
    t.Field("pointObjects", &S::pointObjects);
    t.Field("splineContainer", &S::splineContainer);
    t.Field("clearExisting", &S::clearExisting);
    t.Field("tangentMode", &S::tangentMode).Tooltip("knot tangents; 0 = automatic smooth");
    t.Field("tension", &S::tension).Range(0.0, 1.0).Tooltip("0 sharp .. 1 smooth");
    t.Command("Generate Spline", &S::GenerateSpline);
    t.Command("Add Children As Points", &S::AddChildrenAsPoints);
    t.Command("Clear Points", &S::ClearPoints);
}

void SplineFromObjects::GenerateSpline()
{
    engine::SplineContainer* container = splineContainer.Get();
    if (container == nullptr)
    {
        engine::Log::Error("SplineContainer не назначен!");
        return;
    }
    if (pointObjects.size() < 2)
    {
        engine::Log::Error("Нужно минимум 2 точки!");
        return;
    }
    engine::Spline* spline = container->GetSpline();
    // An empty container gets its first spline here, so it needs no preparation.
    if (spline == nullptr)
        spline = &container->AddSpline();
    // With clearExisting off, the new knots are added after the old ones.
    if (clearExisting)
        spline->Clear();
    const engine::Transform& frame = container->GetTransform();
    // Knots are stored in the container's local space, so world positions are converted first;
    // empty references are skipped.
    for (const engine::Ref<engine::GameObject>& ref : pointObjects)
        if (const engine::GameObject* object = ref.Get())
            spline->Add(frame.InverseTransformPoint(object->GetTransform().Position()), tangentMode, tension);
    // Counts the whole spline: 4 kept knots plus 3 new ones report 7.
    engine::Log::Info("Создано {0} точек в сплайне!", spline->Count());
}

void SplineFromObjects::AddChildrenAsPoints()
{
    // Replaces the list rather than extending it, so hand-picked entries are dropped.
    pointObjects.clear();
    for (engine::Transform* child : GetTransform().Children())
        pointObjects.emplace_back(&child->GetGameObject());
    engine::Log::Info("Добавлено {0} дочерних объектов", pointObjects.size());
}

void SplineFromObjects::ClearPoints()
{
    // Empties only the list; knots already generated stay in the spline.
    pointObjects.clear();
}

}  // namespace levels
