// SplineContainer: the splines of an object, saved with its scene.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/spline/Spline.h"

namespace engine
{

template <class T>
class TypeBuilder;

class SplineContainer : public Component
{
public:
    std::vector<Spline> splines;

    // The first spline; nullptr when there is none.
    Spline* GetSpline() { return splines.empty() ? nullptr : &splines.front(); }
    Spline& AddSpline();

    static void Reflect(TypeBuilder<SplineContainer>& t);

protected:
    bool RunsInEditMode() const override { return true; }
};

}  // namespace engine
