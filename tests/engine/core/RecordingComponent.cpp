/*
 * Journals the callbacks of test components in one list shared by all instances, and can throw,
 * run extra work or destroy its object at a set point.
 */
#include "tests/engine/core/RecordingComponent.h"

#include <stdexcept>

#include "engine/core/GameObject.h"

namespace coretest
{

std::vector<std::string>& RecordingComponent::Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

std::vector<std::string> RecordingComponent::Entries(const std::string& callback)
{
    std::vector<std::string> out;
    // The leading dot makes the whole callback name match, not just its end.
    const std::string suffix = "." + callback;
    for (const std::string& e : Journal())
        if (e.size() > suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e);
    return out;
}

void RecordingComponent::Record(const std::string& callback)
{
    // Written before the throw, so the journal also shows the call that failed.
    Journal().push_back((label.empty() ? Name() : label) + "." + callback);
    if (throwIn == callback)
        throw std::runtime_error("boom in " + callback);
}

void RecordingComponent::OnCreate()
{
    Record("OnCreate");
    if (onCreate)
        onCreate(*this);
    if (destroyObjectInCreate)
        engine::Object::Destroy(&GetGameObject());
}

void RecordingComponent::OnUpdate()
{
    Record("OnUpdate");
    if (onUpdate)
        onUpdate(*this);
}

}  // namespace coretest
