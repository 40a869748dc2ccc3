// TemplateLinks: which objects are copies of which template, so that a scene saves them as instances.
#pragma once

#include <memory>

#include "engine/scene/TemplateLink.h"

namespace engine
{

class TemplateLinks
{
public:
    static void Add(TemplateLink link);
    // Pairs a fresh copy with its prototype (same structure; components matched by type in order).
    static void LinkCopy(GameObject& copy, const GameObject& prototype,
                         std::shared_ptr<ObjectTemplate> source);
    // The link whose copy has this root, or nullptr.
    static const TemplateLink* Find(const GameObject& root);
    static void Remove(const GameObject& root);
    static void Clear();
    static size_t Count();
};

}  // namespace engine
