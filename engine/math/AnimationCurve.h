// Designer curve: keyframes sorted by time, evaluated as a cubic Hermite spline.
//
// Between two keys the curve uses the left key's outTangent and the right key's inTangent, scaled by
// the segment length. Outside the key range it is clamped to the first or last key's value; one key
// is constant and no keys evaluate to 0. If either tangent of a segment is infinite the segment holds
// the left value (a step). Keys at the same time make a jump: from that time on the later key wins.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/math/Keyframe.h"

namespace engine
{

class AnimationCurve
{
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);     // tangents = slope
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);  // zero tangents
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float t) const;

    // Inserts in time order and returns the index, or -1 (and no change) if a key is already at that time.
    int AddKey(const Keyframe& key);
    // A key whose tangents follow the curve's current slope there, so the shape barely changes.
    int AddKey(float time, float value);
    // Replaces key `index` and returns its new index; if another key already sits at key.time, the
    // old key's time is kept. Throws std::out_of_range for a bad index.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);  // throws std::out_of_range for a bad index

    int Length() const { return static_cast<int>(keys_.size()); }
    const std::vector<Keyframe>& Keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);     // sorted by time (stable)
    const Keyframe& operator[](int index) const;  // throws std::out_of_range for a bad index

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    float SlopeAt(float t) const;

    std::vector<Keyframe> keys_;
};

}  // namespace engine
