// TemplateLink: ties a copy of a template to the prototype it came from, object by object, for saving.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"

namespace engine
{

class Component;
class GameObject;
class ObjectTemplate;

struct TemplateLink
{
    std::shared_ptr<ObjectTemplate> source;  // empty when the template file could not be loaded
    std::string templatePath;
    Ref<GameObject> root;
    // (prototype, copy) in the prototype's pre-order; the same for the components (transforms left out).
    std::vector<std::pair<Ref<GameObject>, Ref<GameObject>>> objects;
    std::vector<std::pair<Ref<Component>, Ref<Component>>> components;
    // For a missing template: the authored "overrides" and "components", written back unchanged.
    std::shared_ptr<const nlohmann::ordered_json> missingRecord;
    // Overrides of components whose type is not registered, written back unchanged (an array).
    std::shared_ptr<const nlohmann::ordered_json> keptOverrides;
};

}  // namespace engine
