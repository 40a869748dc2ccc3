// SplineFromObjects: turns a list of scene objects (or its own children) into the knots of a spline held
// by a spline container, for paths that other scene logic follows.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
template <class T>
class TypeBuilder;
class GameObject;
class SplineContainer;
}  // namespace engine

namespace levels
{

class SplineFromObjects : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<SplineFromObjects>& t);

    std::vector<engine::Ref<engine::GameObject>> pointObjects;  // objects that give the knot positions
    engine::Ref<engine::SplineContainer> splineContainer;       // where the knots go
    bool clearExisting = true;                                  // clear the spline's knots first
    int tangentMode = 0;                                        // knot tangents; 0 = automatic smooth
    float tension = 0.5f;  // smoothness of automatic tangents, 0 sharp .. 1 smooth

    void GenerateSpline();       // "Generate Spline"
    void AddChildrenAsPoints();  // "Add Children As Points"
    void ClearPoints();          // "Clear Points"

protected:
    bool RunsInEditMode() const override { return true; }
};

}  // namespace levels
