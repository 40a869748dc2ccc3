// InputAction: a named one-float action read each frame from its bindings, such as a "1DAxis" composite.
#pragma once

#include <string>
#include <vector>

#include "engine/input/InputBinding.h"

namespace engine
{

// The value is the strongest (largest magnitude) of its bindings: a plain binding gives its control's
// value, a "1DAxis" composite gives the strongest "Positive" part minus the strongest "Negative" part,
// clamped to -1..1. A disabled action reads 0. A path that cannot be parsed reads 0 and is logged once.
class InputAction
{
public:
    // Adds parts to the composite just added: action.AddCompositeBinding("1DAxis").With("Positive",
    // "<Keyboard>/w").
    class CompositeSyntax
    {
    public:
        CompositeSyntax& With(std::string part, std::string path);

    private:
        friend class InputAction;
        CompositeSyntax(InputAction& action, size_t index) : action_(action), index_(index) {}
        InputAction& action_;
        size_t index_;  // the composite's entry; parts go right after its last part
    };

    InputAction() = default;
    explicit InputAction(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    void AddBinding(std::string path);
    CompositeSyntax AddCompositeBinding(std::string composite);  // only "1DAxis" reads a value
    const std::vector<InputBinding>& Bindings() const { return bindings_; }
    void ClearBindings();

    void Enable() { enabled_ = true; }
    void Disable() { enabled_ = false; }
    bool Enabled() const { return enabled_; }

    float ReadValue() const;

    template <class Builder>
    static void Reflect(Builder& t)
    {
        t.Field("name", &InputAction::name_);
        t.Field("bindings", &InputAction::bindings_);
    }

private:
    float ReadPath(const std::string& path) const;

    std::string name_;
    std::vector<InputBinding> bindings_;
    bool enabled_ = false;
    mutable bool reportedBadPath_ = false;
};

}  // namespace engine
