/*
 * Builds an action's flat binding list and reduces it to one float on each read. AddBinding and
 * AddCompositeBinding append entries, and With slips parts in behind their composite, so a
 * composite and its parts stay one unbroken run. ReadValue walks that list, resolves control paths
 * through ReadPath, which parses them afresh each time, and keeps the value of largest magnitude.
 * Both readers share one flag, so only the first bad path or composite is logged until
 * ClearBindings resets it.
 */
#include "engine/input/InputAction.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/InputControlPath.h"

namespace engine
{

InputAction::CompositeSyntax& InputAction::CompositeSyntax::With(std::string part, std::string path)
{
    auto& bindings = action_.bindings_;
    size_t at = index_ + 1;
    // Skipping the parts already there keeps them in call order. With the composite at 0 and parts
    // at 1 and 2, the new part goes in at 3, ahead of bindings added later.
    while (at < bindings.size() && bindings[at].isPartOfComposite)
        ++at;
    InputBinding binding;
    binding.name = std::move(part);
    binding.path = std::move(path);
    binding.isPartOfComposite = true;
    bindings.insert(bindings.begin() + static_cast<std::ptrdiff_t>(at), std::move(binding));
    return *this;
}

void InputAction::AddBinding(std::string path)
{
    InputBinding binding;
    binding.path = std::move(path);
    bindings_.push_back(std::move(binding));
}

InputAction::CompositeSyntax InputAction::AddCompositeBinding(std::string composite)
{
    InputBinding binding;
    binding.path = std::move(composite);
    binding.isComposite = true;
    bindings_.push_back(std::move(binding));
    // An index survives reallocation of the vector, but it names this entry only while nothing is
    // inserted before it and the list is not cleared.
    return CompositeSyntax(*this, bindings_.size() - 1);
}

void InputAction::ClearBindings()
{
    bindings_.clear();
    reportedBadPath_ = false;
}

float InputAction::ReadPath(const std::string& path) const
{
    const std::optional<InputControlPath> control = InputControlPath::Parse(path);
    if (control)
        return control->Read();
    if (!reportedBadPath_)
    {
        reportedBadPath_ = true;
        Log::Warning("InputAction '" + name_ + "': unknown binding path '" + path + "' reads 0");
    }
    return 0.0f;
}

float InputAction::ReadValue() const
{
    if (!enabled_)
        return 0.0f;
    float best = 0.0f;
    auto offer = [&best](float value)
    {
        // The comparison is strict, so on a tie the earlier binding wins: 1 followed by -1 stays
        // 1.
        if (std::fabs(value) > std::fabs(best))
            best = value;
    };
    for (size_t i = 0; i < bindings_.size(); ++i)
    {
        const InputBinding& binding = bindings_[i];
        if (binding.isPartOfComposite)
            continue;  // read with its composite
        if (!binding.isComposite)
        {
            offer(ReadPath(binding.path));
            continue;
        }
        float positive = 0.0f;
        float negative = 0.0f;
        for (size_t p = i + 1; p < bindings_.size() && bindings_[p].isPartOfComposite; ++p)
        {
            // Taking the magnitude leaves the direction to the part's name alone: an axis at -0.6
            // bound as "Positive" counts as 0.6.
            const float value = std::fabs(ReadPath(bindings_[p].path));
            if (bindings_[p].name == "Positive")
                positive = std::max(positive, value);
            else if (bindings_[p].name == "Negative")
                negative = std::max(negative, value);
        }
        // Opposite parts cancel: 1 against 0.25 gives 0.75, and two held keys give 0.
        if (binding.path == "1DAxis")
            offer(std::clamp(positive - negative, -1.0f, 1.0f));
        else if (!reportedBadPath_)
        {
            reportedBadPath_ = true;
            Log::Warning("InputAction '" + name_ + "': unknown composite '" + binding.path + "' reads 0");
        }
    }
    return best;
}

}  // namespace engine
