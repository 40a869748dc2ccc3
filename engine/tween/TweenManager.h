// TweenManager: owns every tween and advances them once per frame, before the game's updates.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine
{

class TweenCore;

class TweenManager
{
public:
    // Adds the update to FramePhase::EarlyUpdate; call again after Runtime::Shutdown, which drops hooks.
    static void Install();
    // Kills every tween without callbacks (tests, world resets).
    static void Reset();
    // One step: scaled tweens advance by scaledDelta, unscaled ones by unscaledDelta (seconds).
    static void Update(float scaledDelta, float unscaledDelta);

    // Kills the tweens on a target: its own, those of the components of an object passed as a
    // GameObject, and for a Transform or RectTransform, those of both (they are one thing to the game).
    // Returns how many. With `complete`, each is completed (with callbacks) first.
    static int KillAll(const Object& target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object& target);
    static int ActiveCount();

    static Tween Create(std::unique_ptr<TweenCore> core);
    static TweenCore* Find(uint32_t index, uint32_t generation);
    static void Kill(TweenCore& core);  // marks it dead (children too) and raises OnKill
};

}  // namespace engine
