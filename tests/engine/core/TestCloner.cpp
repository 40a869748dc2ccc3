/*
 * Copies the two test component types in two steps: Clone makes a component with the source's
 * settings, then RemapReferences points a copied link at the copied objects. For other types,
 * Clone returns null and RemapReferences does nothing.
 */
#include "tests/engine/core/TestCloner.h"

#include "engine/core/GameObject.h"
#include "tests/engine/core/LinkComponent.h"
#include "tests/engine/core/RecordingComponent.h"

namespace coretest
{

std::unique_ptr<engine::Component> TestCloner::Clone(const engine::Component& source)
{
    if (auto* r = dynamic_cast<const RecordingComponent*>(&source))
    {
        auto copy = std::make_unique<RecordingComponent>(r->label);
        copy->throwIn = r->throwIn;
        copy->destroyObjectInCreate = r->destroyObjectInCreate;
        copy->onCreate = r->onCreate;
        copy->onUpdate = r->onUpdate;
        return copy;
    }
    if (auto* l = dynamic_cast<const LinkComponent*>(&source))
    {
        auto copy = std::make_unique<LinkComponent>();
        // Until RemapReferences runs, the copy refers to the same objects as its source.
        copy->target = l->target;
        copy->component = l->component;
        return copy;
    }
    return nullptr;
}

void TestCloner::RemapReferences(engine::Component& copy, const engine::ReferenceMap& map)
{
    auto* link = dynamic_cast<LinkComponent*>(&copy);
    if (!link)
        return;
    // A target without an entry in the map is kept, so a link that leads out of the copied set
    // still points at the original.
    if (auto it = map.find(link->target.Id()); it != map.end())
        link->target = dynamic_cast<engine::GameObject*>(it->second);
    if (auto it = map.find(link->component.Id()); it != map.end())
        link->component = dynamic_cast<engine::Component*>(it->second);
}

}  // namespace coretest
