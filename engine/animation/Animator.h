// Animator: runs an AnimatorController's state machine on one object: parameters by name, state jumps.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Component.h"

namespace engine
{

class AnimatorController;
struct AnimatorParameter;
struct AnimatorState;
struct AnimatorTransition;
template <class T>
class TypeBuilder;

// One layer (0). Each update advances the current state's time and then takes at most one transition.
// An unknown parameter or state name is logged and ignored, as is a layer other than 0 (or -1, any).
class Animator : public Component
{
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1.0f;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Jumps to a state at once; normalizedTime below 0 (the default) starts it from its beginning.
    void Play(std::string_view state, int layer = -1, float normalizedTime = -1.0f);
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;

    // Advances by dt seconds (times speed) and evaluates the transitions; Update(0) only evaluates.
    void Update(float dt);

    static void Reflect(TypeBuilder<Animator>& t);

protected:
    void OnUpdate() override;

private:
    struct Value
    {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    // Parameter values follow the controller; a new controller starts from its defaults and state.
    void Bind() const;
    Value* Find(std::string_view name, const char* use) const;
    const AnimatorState* Current() const;
    bool Holds(const AnimatorTransition& transition) const;
    void Enter(const AnimatorState& state, float normalizedTime);

    mutable const AnimatorController* bound_ = nullptr;
    mutable std::vector<Value> values_;
    mutable std::string state_;
    mutable float normalizedTime_ = 0.0f;
};

}  // namespace engine
