// ResourcesUtility: creates an object from a template in the app's resources, keeping the template's name.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Resources.h"

namespace tarvel
{

class ResourcesUtility
{
public:
    // The T on a copy of the template at `path` (under parent, or at the top level); nullptr with an error
    // naming the path and the type when the template is missing or has no T at its root.
    template <class T>
    static T* LoadAndInstantiate(std::string_view path, engine::Transform* parent = nullptr)
    {
        const auto objectTemplate = engine::Resources::LoadTemplate(path);
        if (!objectTemplate || !objectTemplate->Root().GetComponent<T>())
        {
            LogMissing(path, typeid(T));
            return nullptr;
        }
        engine::GameObject* copy = objectTemplate->Instantiate(parent);
        if (!copy)
        {
            LogMissing(path, typeid(T));
            return nullptr;
        }
        copy->SetName(objectTemplate->Root().Name());
        LogCreated(copy->Name());
        return copy->GetComponent<T>();
    }

private:
    static void LogMissing(std::string_view path, const std::type_info& type);
    static void LogCreated(const std::string& name);
};

}  // namespace tarvel
