/*
 * Runs a controller's states and transitions for one object. Bind copies the controller's
 * parameter defaults into values_ and picks the starting state; parameter access, Play and Update
 * all go through it first, so the order in which they are called does not matter. Update then
 * moves the time on, asks Holds about each candidate transition and lets Enter switch state. The
 * current state is kept by name and looked up again at each use.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/AnimatorController.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void Animator::Reflect(TypeBuilder<Animator>& t)
{
    t.Name("engine::Animator").Base<Component>();
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed);
    t.Method("SetTrigger", [](Animator& a, const std::string& name) { a.SetTrigger(name); });
    // Only the state name is exposed here, so a call by reflection gets the default layer and
    // start time.
    t.Method("Play", [](Animator& a, const std::string& state) { a.Play(state); });
}

// Does nothing while the controller is the same; a different one, or none, drops all values, the
// state and its time. It is const, working on mutable members, so that getters can bind too.
void Animator::Bind() const
{
    if (bound_ == controller.get())
        return;
    bound_ = controller.get();
    values_.clear();
    state_.clear();
    normalizedTime_ = 0.0f;
    if (!bound_)
        return;
    // values_ runs parallel to the controller's parameters and is filled only here, so that list
    // must keep its size and order while bound.
    for (const AnimatorParameter& p : bound_->parameters)
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    if (const AnimatorState* initial = bound_->DefaultState())
        state_ = initial->name;
}

// Binding first means a value set before the first update lands in the current controller's list
// and is not wiped by a later Bind. The pointer is good only until another controller is bound.
// Without a controller every name counts as unknown.
Animator::Value* Animator::Find(std::string_view name, const char* use) const
{
    Bind();
    const int index = bound_ ? bound_->ParameterIndex(name) : -1;
    if (index < 0)
    {
        Log::Warning("Animator on {0}: no parameter '{1}' to {2}", Name(), std::string(name), use);
        return nullptr;
    }
    return &values_[static_cast<size_t>(index)];
}

void Animator::SetBool(std::string_view name, bool value)
{
    if (Value* v = Find(name, "set"))
        v->b = value;
}
bool Animator::GetBool(std::string_view name) const
{
    const Value* v = Find(name, "read");
    return v && v->b;
}
// Writes the float slot whatever the parameter's type; Holds reads that slot only for Float
// parameters.
void Animator::SetFloat(std::string_view name, float value)
{
    if (Value* v = Find(name, "set"))
        v->f = value;
}
float Animator::GetFloat(std::string_view name) const
{
    const Value* v = Find(name, "read");
    return v ? v->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value)
{
    if (Value* v = Find(name, "set"))
        v->i = value;
}
int Animator::GetInteger(std::string_view name) const
{
    const Value* v = Find(name, "read");
    return v ? v->i : 0;
}
// The flag shares its slot with bools and stays set until a transition that tests it is taken or
// ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name)
{
    if (Value* v = Find(name, "trigger"))
        v->b = true;
}
void Animator::ResetTrigger(std::string_view name)
{
    if (Value* v = Find(name, "reset"))
        v->b = false;
}

// Null without a controller, or when no state has the stored name.
const AnimatorState* Animator::Current() const
{
    Bind();
    return bound_ ? bound_->FindState(state_) : nullptr;
}

void Animator::Enter(const AnimatorState& state, float normalizedTime)
{
    state_ = state.name;
    normalizedTime_ = normalizedTime;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime)
{
    Bind();
    if (layer != -1 && layer != 0)
    {
        Log::Warning("Animator on {0}: no layer {1}; the controller has one layer", Name(), layer);
        return;
    }
    const AnimatorState* target = bound_ ? bound_->FindState(state) : nullptr;
    if (!target)
    {
        Log::Warning("Animator on {0}: no state '{1}' to play", Name(), std::string(state));
        return;
    }
    // NaN and negative times start at 0. Playing the state that is already current restarts it.
    Enter(*target, std::isnan(normalizedTime) || normalizedTime < 0.0f ? 0.0f : normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const
{
    // Another layer only earns a warning; the result still describes the one layer.
    if (layer != 0)
        Log::Warning("Animator on {0}: no layer {1}; the controller has one layer", Name(), layer);
    const AnimatorState* state = Current();
    if (!state)
        return {};
    return {state->name, normalizedTime_, state->length, state->loop};
}

bool Animator::Holds(const AnimatorTransition& transition) const
{
    // A looping state's time counts on past 1, so an exit time of 0.75 still holds at 1.1.
    if (transition.hasExitTime && normalizedTime_ < transition.exitTime)
        return false;
    for (const AnimatorCondition& c : transition.conditions)
    {
        // An unknown parameter fails the transition without a log. Update relies on this when it
        // indexes the parameters of a transition that held.
        const int index = bound_->ParameterIndex(c.parameter);
        if (index < 0)
            return false;
        const Value& v = values_[static_cast<size_t>(index)];
        const AnimatorParameter::Type type = bound_->parameters[static_cast<size_t>(index)].type;
        // Ints are compared as floats because the threshold is a float.
        const float number = type == AnimatorParameter::Type::Float ? v.f : static_cast<float>(v.i);
        bool ok = false;
        switch (c.mode)
        {
            case AnimatorCondition::Mode::If:
                ok = v.b;
                break;
            case AnimatorCondition::Mode::IfNot:
                ok = !v.b;
                break;
            case AnimatorCondition::Mode::Greater:
                ok = number > c.threshold;
                break;
            case AnimatorCondition::Mode::Less:
                ok = number < c.threshold;
                break;
            case AnimatorCondition::Mode::Equals:
                ok = number == c.threshold;
                break;
            case AnimatorCondition::Mode::NotEqual:
                ok = number != c.threshold;
                break;
        }
        if (!ok)
            return false;
    }
    return true;
}

// With dt 0 neither time branch runs and only the transitions are evaluated.
void Animator::Update(float dt)
{
    const AnimatorState* state = Current();
    if (!state)
        return;
    if (dt > 0.0f && state->length > 0.0f)
    {
        // Time is counted in passes: a state of length 2 at state speed 0.5 and animator speed 1
        // gains 0.4 * 0.5 / 2 = 0.1 for a dt of 0.4. Without loop it stops at 1.
        normalizedTime_ += dt * speed * state->speed / state->length;
        if (!state->loop && normalizedTime_ > 1.0f)
            normalizedTime_ = 1.0f;
    }
    else if (dt > 0.0f)
        normalizedTime_ = 1.0f;  // a zero-length state is over as soon as it is entered

    // Any-state transitions first, then the current state's own, each in list order.
    for (int pass = 0; pass < 2; ++pass)
        for (const AnimatorTransition& transition : bound_->transitions)
        {
            const bool fromAny = transition.from.empty();
            if (pass == 0 ? !fromAny : (fromAny || transition.from != state_))
                continue;
            // Without this an any-state transition whose conditions stay true would restart its
            // own target on every update.
            if (fromAny && transition.to == state_)
                continue;
            // A transition to a missing state is passed over and the next one gets its chance.
            const AnimatorState* target = bound_->FindState(transition.to);
            if (!target || !Holds(transition))
                continue;
            for (const AnimatorCondition& c : transition.conditions)
            {
                const int index = bound_->ParameterIndex(c.parameter);
                if (bound_->parameters[static_cast<size_t>(index)].type == AnimatorParameter::Type::Trigger)
                    values_[static_cast<size_t>(index)].b =
                        false;  // a trigger is used up by the move it caused
            }
            // The new state starts at 0, without the old one's leftover time. Returning here keeps
            // it to one move per update, as state_ has just changed under the loop.
            Enter(*target, 0.0f);
            return;
        }
}

void Animator::OnUpdate()
{
    Update(engine::Time::DeltaTime());
}

}  // namespace engine
