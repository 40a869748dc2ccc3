/*
 * Keeps a process-wide table from the id of a copy's root object to the link that ties the copy to
 * its template. LinkCopy walks prototype and copy side by side, records the matching objects and
 * components, and stores the result through Add; Find looks it up again by the root. The table is
 * one function-local static with no lock in this code, so callers have to keep their calls from
 * overlapping. A pointer from Find is good until its entry is erased.
 */
#include "engine/scene/TemplateLinks.h"

#include <typeinfo>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentCopier.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine
{

namespace
{
struct LinkTable
{
    std::unordered_map<ObjectId, TemplateLink, ObjectIdHash> links;
    size_t addsSincePrune = 0;
};

LinkTable& Table()
{
    static LinkTable table;
    return table;
}

// Copies of destroyed roots are dropped now and then, so that play sessions do not pile them up.
void PruneIfDue(LinkTable& table)
{
    if (++table.addsSincePrune < 256)
        return;
    table.addsSincePrune = 0;
    std::erase_if(table.links, [](const auto& entry) { return !entry.second.root; });
}

void Pair(const GameObject& prototype, GameObject& copy, TemplateLink& link)
{
    link.objects.emplace_back(const_cast<GameObject*>(&prototype), &copy);
    const auto& from = prototype.Components();
    const auto& to = copy.Components();
    // j is the first copy component not yet matched, so pairs keep their order. With A, B, C in
    // the prototype and A, C in the copy, B finds nothing and leaves j at 1, and C still pairs.
    size_t j = 0;
    for (const auto& c : from)
    {
        if (dynamic_cast<const Transform*>(c.get()))
            continue;
        // The copy may lack components that could not be cloned; match by type, in order.
        for (size_t k = j; k < to.size(); ++k)
            if (const auto& target = *to[k], &source = *c; typeid(target) == typeid(source))
            {
                link.components.emplace_back(c.get(), to[k].get());
                j = k + 1;
                break;
            }
    }
    const auto& fromChildren = prototype.GetTransform().Children();
    const auto& toChildren = copy.GetTransform().Children();
    for (size_t i = 0; i < fromChildren.size() && i < toChildren.size(); ++i)
        Pair(fromChildren[i]->GetGameObject(), toChildren[i]->GetGameObject(), link);
}
}  // namespace

void TemplateLinks::Add(TemplateLink link)
{
    LinkTable& table = Table();
    PruneIfDue(table);
    // Taken before the move below empties the link; a second link for the same root replaces the
    // first.
    const ObjectId id = link.root.Id();
    table.links.insert_or_assign(id, std::move(link));
}

void TemplateLinks::LinkCopy(GameObject& copy, const GameObject& prototype,
                             std::shared_ptr<ObjectTemplate> source)
{
    TemplateLink link;
    link.templatePath = source ? source->Path() : std::string();
    link.source = std::move(source);
    link.root = &copy;
    Pair(prototype, copy, link);
    Add(std::move(link));
}

const TemplateLink* TemplateLinks::Find(const GameObject& root)
{
    const LinkTable& table = Table();
    auto it = table.links.find(root.Id());
    return it == table.links.end() || !it->second.root ? nullptr : &it->second;
}

void TemplateLinks::Remove(const GameObject& root)
{
    Table().links.erase(root.Id());
}

void TemplateLinks::Clear()
{
    Table().links.clear();
}

size_t TemplateLinks::Count()
{
    return Table().links.size();
}

}  // namespace engine
