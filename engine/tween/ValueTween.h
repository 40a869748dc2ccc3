// ValueTween: the tween from a value read when it starts to an end value, shared by the tween makers.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine
{

class ValueTween
{
public:
    // A core with its duration and target, nothing to apply yet.
    static std::unique_ptr<TweenCore> NewCore(Object* target, float duration)
    {
        auto core = std::make_unique<TweenCore>();
        core->duration = std::max(duration, 0.0f);
        core->target = target;
        core->hasTarget = target != nullptr;
        return core;
    }

    // From the value read at the start to `end`, eased; `get` and `set` check that their target still lives.
    template <class V, class Get, class Set>
    static Tween Make(Object* target, float duration, V end, Get get, Set set)
    {
        auto core = NewCore(target, duration);
        auto start = std::make_shared<V>();
        core->setup = [start, get]
        {
            *start = get();
        };
        core->apply = [start, end, set](TweenCore& c, float t)
        {
            set(Mix(*start, end, c.Eased(t)));
        };
        return TweenManager::Create(std::move(core));
    }

private:
    static float Mix(float a, float b, float t) { return a + (b - a) * t; }
    static Vector2 Mix(const Vector2& a, const Vector2& b, float t)
    {
        return Vector2::LerpUnclamped(a, b, t);
    }
    static Vector3 Mix(const Vector3& a, const Vector3& b, float t)
    {
        return Vector3::LerpUnclamped(a, b, t);
    }
    static Color Mix(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }
};

}  // namespace engine
