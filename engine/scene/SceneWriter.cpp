/*
 * Turns a list of root objects into the text of a scene document. Paths are collected first,
 * because references are written as paths and may point at objects that come later. The objects
 * are then written in the collected order: plain ones in full, template copies as a header plus
 * their differences from the prototype. Differences are found by encoding both sides of a field to
 * text, using contexts that give matching objects the same name. A copy's objects are marked as
 * covered when its root is reached, so the main loop passes over them.
 */
#include "engine/scene/SceneWriter.h"

#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueTypeOf.h"
#include "engine/scene/JsonWriter.h"
#include "engine/scene/MissingComponent.h"
#include "engine/scene/ObjectPaths.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/TemplateLinks.h"
#include "engine/scene/ValueCodec.h"
#include "engine/scene/WriteContext.h"

namespace engine
{

namespace
{
using PathMap = std::unordered_map<const GameObject*, std::string>;

// Names an object by its path in the map, or gives nullopt for one outside the set being written.
// The map is held by reference, so it can be filled after construction but has to outlive the
// context.
class MapContext : public WriteContext
{
public:
    MapContext(std::string label, const PathMap& paths) : WriteContext(std::move(label)), paths_(paths) {}
    std::optional<std::string> PathOf(const GameObject& object) const override
    {
        auto it = paths_.find(&object);
        if (it == paths_.end())
            return std::nullopt;
        return it->second;
    }

private:
    const PathMap& paths_;
};

// Names objects of a template copy by their prototype's place, so that a copy's values compare equal to
// the template's exactly when nothing was overridden.
class RelativeContext : public WriteContext
{
public:
    // toPrototype is null on the prototype side, where objects are looked up in the relative map
    // directly. On the copy side it leads from a copy's object back to its prototype.
    RelativeContext(const PathMap& relative,
                    const std::unordered_map<const GameObject*, const GameObject*>* toPrototype,
                    const PathMap& scenePaths)
        : WriteContext(""), relative_(relative), toPrototype_(toPrototype), scenePaths_(scenePaths)
    {
        // These contexts only produce text for comparison. A value that differs is encoded again
        // through the Writer's own context, which is the one that reports problems.
        SetQuiet(true);
    }
    std::optional<std::string> PathOf(const GameObject& object) const override
    {
        const GameObject* key = &object;
        if (toPrototype_)
        {
            // An object of the scene that is not part of the copy gets a null key, which skips the
            // relative lookup and falls through to its scene path.
            auto it = toPrototype_->find(&object);
            key = it == toPrototype_->end() ? nullptr : it->second;
        }
        // The prefix keeps the kinds of name apart. If a prototype field points at the template's
        // "Body" and the copy's field at its own "Body", both give \x01Body and match. If the
        // copy's field points at an unrelated scene object with path "Body", it gives \x02Body and
        // counts as an override.
        if (key)
            if (auto it = relative_.find(key); it != relative_.end())
                return "\x01" + it->second;
        if (auto it = scenePaths_.find(&object); it != scenePaths_.end())
            return "\x02" + it->second;
        return "\x03";
    }

private:
    const PathMap& relative_;
    const std::unordered_map<const GameObject*, const GameObject*>* toPrototype_;
    const PathMap& scenePaths_;
};

void WriteVector3(JsonWriter& out, const char* key, const Vector3& v)
{
    out.Key(key);
    out.BeginArray(true);
    out.Float(v.x);
    out.Float(v.y);
    out.Float(v.z);
    out.EndArray();
}

// Good for one document: the output, the paths and the covered set all build up during Run and are
// not reset.
class Writer
{
public:
    explicit Writer(const std::string& label) : context_(label, paths_) {}

    std::string Run(const std::vector<GameObject*>& roots)
    {
        std::vector<GameObject*> order;
        ObjectPaths::Collect(roots, paths_, order);
        out_.BeginObject();
        out_.Key("objects");
        out_.BeginArray(order.empty());
        for (GameObject* object : order)
        {
            // Relies on a copy's root coming before its other objects in the order, since
            // WriteInstance fills covered_ on reaching the root. An object placed under a copy but
            // not listed in its link is not covered, and is written as an object of its own.
            if (covered_.contains(object))
                continue;  // part of a template copy: written as its overrides
            if (const TemplateLink* link = TemplateLinks::Find(*object))
                WriteInstance(*object, *link);
            else
                WritePlain(*object);
        }
        out_.EndArray();
        out_.EndObject();
        return out_.TakeText();
    }

private:
    // Kept apart from WriteRest so that an instance can put its "template" key between the name
    // and the other properties.
    void WriteHeader(const GameObject& object)
    {
        out_.Key("name");
        out_.String(object.Name());
    }

    void WriteRest(const GameObject& object)
    {
        // A parent outside the written set has no path here, so the key is left out and the object
        // reads back as a root.
        if (const Transform* parent = object.GetTransform().Parent())
            if (auto it = paths_.find(&parent->GetGameObject()); it != paths_.end())
            {
                out_.Key("parent");
                out_.String(it->second);
            }
        out_.Key("active");
        out_.Bool(object.ActiveSelf());
        out_.Key("layer");
        out_.Int(object.Layer());
        out_.Key("tag");
        out_.String(object.Tag());
        const Transform& t = object.GetTransform();
        WriteVector3(out_, "position", t.LocalPosition());
        out_.Key("rotation");
        out_.BeginArray(true);
        out_.Float(t.LocalRotation().x);
        out_.Float(t.LocalRotation().y);
        out_.Float(t.LocalRotation().z);
        out_.Float(t.LocalRotation().w);
        out_.EndArray();
        WriteVector3(out_, "scale", t.LocalScale());
    }

    // One component record; false when it cannot be saved (an unregistered type).
    bool CanWrite(const Component& c)
    {
        // The transform has no component record because WriteRest already writes its position,
        // rotation and scale. A component about to be destroyed is dropped without a warning.
        if (dynamic_cast<const Transform*>(&c) || c.IsPendingDestroy())
            return false;
        // Accepted before the registry lookup because WriteComponent writes the record it holds
        // and does not need its type.
        if (dynamic_cast<const MissingComponent*>(&c))
            return true;
        const TypeInfo* type = TypeRegistry::Of(c);
        if (!type || !type->IsComponent())
        {
            context_.Warning(std::string(c.TypeName()) + " on \"" + c.Name() +
                             "\" is not a registered type and is not saved");
            return false;
        }
        return true;
    }

    void WriteComponent(const Component& c, const std::string* relativePath)
    {
        // The held record goes out as it stands, so the data of an unknown component type survives
        // a load and save.
        if (const auto* missing = dynamic_cast<const MissingComponent*>(&c))
            return out_.Value(missing->Record());
        // Dereferenced unchecked: callers pass only components that CanWrite has accepted, which
        // guarantees a registered type.
        const TypeInfo& type = *TypeRegistry::Of(c);
        // The component's type and place are set only while its fields are encoded, and cleared
        // afterwards so that they do not stick to whatever is written next.
        context_.SetComponent(type.FullName());
        context_.SetOwner(ObjectPaths::ComponentPlace(paths_[&c.GetGameObject()], c, type.FullName()));
        out_.BeginObject();
        if (relativePath)
        {
            out_.Key("path");
            out_.String(*relativePath);
        }
        out_.Key("type");
        out_.String(type.FullName());
        out_.Key("enabled");
        out_.Bool(c.Enabled());
        out_.Key("fields");
        ValueCodec::WriteFields(type, type.FromObject(const_cast<Component*>(&c)), out_, context_);
        out_.EndObject();
        context_.SetComponent("");
        context_.SetOwner("");
    }

    void WritePlain(const GameObject& object)
    {
        context_.ClearObject();
        context_.SetObject(paths_[&object]);
        out_.BeginObject();
        WriteHeader(object);
        WriteRest(object);
        out_.Key("components");
        // Filtered before the array is opened, because BeginArray has to be told whether it will
        // be empty. This also runs CanWrite, and its warning, once per component.
        std::vector<const Component*> components;
        for (const auto& c : object.Components())
            if (CanWrite(*c))
                components.push_back(c.get());
        out_.BeginArray(components.empty());
        for (const Component* c : components)
            WriteComponent(*c, nullptr);
        out_.EndArray();
        out_.EndObject();
    }

    // Leaves the record open right after the "value" key: the caller must write exactly one value
    // and then call EndObject. A null component means a property of the object itself. An index of
    // 0 is omitted, so only the second and later components of a type on one object carry one.
    void WriteOverride(const std::string& path, const char* component, int index, const std::string& field)
    {
        out_.BeginObject();
        out_.Key("path");
        out_.String(path);
        if (component)
        {
            out_.Key("component");
            out_.String(component);
            if (index > 0)
            {
                out_.Key("index");
                out_.Int(index);
            }
        }
        out_.Key("field");
        out_.String(field);
        out_.Key("value");
    }

    void WriteInstance(const GameObject& root, const TemplateLink& link)
    {
        context_.ClearObject();
        context_.SetObject(paths_[&root]);
        // Done before the early returns below, so that the children of a copy whose template is
        // gone are not written as plain objects. The root is inserted separately because the
        // link's list can be empty.
        for (const auto& [prototype, copy] : link.objects)
            if (GameObject* c = copy.Get())
                covered_.insert(c);
        covered_.insert(&root);

        out_.BeginObject();
        WriteHeader(root);
        out_.Key("template");
        out_.String(link.templatePath);
        WriteRest(root);
        // The first pair of the link is taken to be the template's root; without its prototype
        // there is nothing to compare against.
        const bool prototypeGone = link.objects.empty() || !link.objects.front().first;
        if (link.missingRecord || prototypeGone)
        {
            if (!link.missingRecord)
            {
                out_.EndObject();
                context_.Warning("the template of this copy is gone; its overrides are not saved");
                return;
            }
            // The stored keys are written back unchanged after the header, so a copy whose
            // template could not be used keeps its saved data.
            for (const auto& [key, value] : link.missingRecord->items())
            {
                out_.Key(key);
                out_.Value(value);
            }
            out_.EndObject();
            return;
        }

        PathMap relative;
        const GameObject& prototypeRoot = *link.objects.front().first;
        ObjectPaths::CollectRelative(prototypeRoot, relative);
        // Leads from the copy's objects to their prototypes, the only objects the relative paths
        // are keyed by.
        std::unordered_map<const GameObject*, const GameObject*> toPrototype;
        for (const auto& [prototype, copy] : link.objects)
            if (prototype && copy)
                toPrototype[copy.Get()] = prototype.Get();
        RelativeContext prototypeContext(relative, nullptr, paths_);
        RelativeContext copyContext(relative, &toPrototype, paths_);

        // copyOf finds the counterpart of a prototype's component; linkedCopies later tells the
        // components that came from the template from those added to the copy. Pairs with either
        // side gone enter neither.
        std::unordered_map<const Component*, const Component*> copyOf;
        std::unordered_set<const Component*> linkedCopies;
        for (const auto& [prototype, copy] : link.components)
            if (prototype && copy)
            {
                copyOf[prototype.Get()] = copy.Get();
                linkedCopies.insert(copy.Get());
            }

        // Overrides, in the prototype's order: object properties, then each component's fields.
        bool opened = false;
        // Opens the array at the first override, so an instance without any has no "overrides"
        // key. The field loop, the object properties and the kept overrides all go through it.
        auto open = [&]()
        {
            if (!opened)
            {
                out_.Key("overrides");
                out_.BeginArray(false);
                opened = true;
            }
        };
        std::vector<std::pair<std::string, const Component*>> added;
        for (const auto& [prototypeRef, copyRef] : link.objects)
        {
            const GameObject* prototype = prototypeRef.Get();
            GameObject* copy = copyRef.Get();
            if (!prototype)
                continue;
            const std::string& path = relative[prototype];
            if (!copy)
            {
                context_.Warning("\"" + path + "\" was removed from a template copy; loading brings it back");
                continue;
            }
            // The root's name, layer, transform and so on were already written in full by
            // WriteRest; only its components are compared here.
            if (copy != &root)
                WriteObjectOverrides(*prototype, *copy, path, open);
            std::unordered_map<const TypeInfo*, int> indexOfType;
            for (const auto& pc : prototype->Components())
            {
                const TypeInfo* type = TypeRegistry::Of(*pc);
                if (dynamic_cast<const Transform*>(pc.get()) || !type)
                    continue;
                // Counted on the prototype and advanced before the check for a removed copy, so
                // numbers do not shift: if the first of two components of a type is gone from the
                // copy, the second still gets index 1.
                const int index = indexOfType[type]++;
                auto found = copyOf.find(pc.get());
                const Component* cc = found == copyOf.end() ? nullptr : found->second;
                if (!cc || cc->IsPendingDestroy())
                {
                    context_.Warning(type->FullName() + " was removed from \"" + path +
                                     "\" of a template copy; loading brings it back");
                    continue;
                }
                if (pc->Enabled() != cc->Enabled())
                {
                    open();
                    WriteOverride(path, type->FullName().c_str(), index, "enabled");
                    out_.Bool(cc->Enabled());
                    out_.EndObject();
                }
                const void* prototypeSelf = type->FromObject(const_cast<Component*>(pc.get()));
                const void* copySelf = type->FromObject(const_cast<Component*>(cc));
                for (const FieldView& field : type->Fields())
                {
                    // A static field belongs to the type, so prototype and copy share its value.
                    if (field.Field().IsStatic())
                        continue;
                    // Each side is encoded with its own context, so a reference to the matching
                    // object inside the template yields equal text even though the pointers
                    // differ.
                    if (ValueCodec::FieldText(field, prototypeSelf, prototypeContext) ==
                        ValueCodec::FieldText(field, copySelf, copyContext))
                        continue;
                    open();
                    WriteOverride(path, type->FullName().c_str(), index, field.Field().Name());
                    context_.SetComponent(type->FullName());
                    context_.SetOwner(ObjectPaths::ComponentPlace(paths_[copy], *cc, type->FullName()));
                    // Written with the Writer's context rather than copyContext, so references
                    // come out as scene paths and not as the prefixed names used for comparing.
                    ValueCodec::WriteField(field, copySelf, out_, context_);
                    context_.SetComponent("");
                    context_.SetOwner("");
                    out_.EndObject();
                }
            }
            // A component without a living prototype counterpart counts as added, including one
            // whose prototype has since been removed from the template. It is only gathered here,
            // because "components" has to follow the overrides array.
            for (const auto& c : copy->Components())
                if (!linkedCopies.contains(c.get()) && CanWrite(*c))
                    added.emplace_back(path, c.get());
        }
        if (link.keptOverrides)
            for (const auto& entry : *link.keptOverrides)
            {
                open();
                out_.Value(entry);
            }
        if (opened)
            out_.EndArray();
        if (!added.empty())
        {
            out_.Key("components");
            out_.BeginArray(false);
            for (const auto& [path, c] : added)
                WriteComponent(*c, &path);
            out_.EndArray();
        }
        out_.EndObject();
    }

    template <class Open>
    void WriteObjectOverrides(const GameObject& prototype, const GameObject& copy, const std::string& path,
                              Open& open)
    {
        // Wraps one value in a complete override record: write has to emit just the value, since
        // the record is closed right after it.
        auto property = [&](const char* field, auto&& write)
        {
            open();
            WriteOverride(path, nullptr, 0, field);
            write();
            out_.EndObject();
        };
        if (prototype.Name() != copy.Name())
            property("name", [&] { out_.String(copy.Name()); });
        if (prototype.ActiveSelf() != copy.ActiveSelf())
            property("active", [&] { out_.Bool(copy.ActiveSelf()); });
        if (prototype.Layer() != copy.Layer())
            property("layer", [&] { out_.Int(copy.Layer()); });
        if (prototype.Tag() != copy.Tag())
            property("tag", [&] { out_.String(copy.Tag()); });
        const Transform& a = prototype.GetTransform();
        const Transform& b = copy.GetTransform();
        // Compares bits, not numbers: 0.0 and -0.0 count as different, while a NaN equals the same
        // NaN. It reads n floats in a row from the address of x, so the vector and quaternion
        // members must lie next to each other in memory.
        auto same = [](const float* x, const float* y, int n)
        {
            for (int i = 0; i < n; ++i)
                if (std::memcmp(&x[i], &y[i], sizeof(float)) != 0)
                    return false;
            return true;
        };
        if (!same(&a.LocalPosition().x, &b.LocalPosition().x, 3))
            property("position",
                     [&] { ValueCodec::Write(ValueTypeOf<Vector3>(), &b.LocalPosition(), out_, context_); });
        // All four components must match, so a quaternion and its negation differ although they
        // describe the same rotation.
        if (!same(&a.LocalRotation().x, &b.LocalRotation().x, 4))
            property("rotation", [&]
                     { ValueCodec::Write(ValueTypeOf<Quaternion>(), &b.LocalRotation(), out_, context_); });
        if (!same(&a.LocalScale().x, &b.LocalScale().x, 3))
            property("scale",
                     [&] { ValueCodec::Write(ValueTypeOf<Vector3>(), &b.LocalScale(), out_, context_); });
    }

    // Declared ahead of context_, which holds a reference to it, so it is constructed first and
    // destroyed last.
    PathMap paths_;
    MapContext context_;
    JsonWriter out_;
    std::unordered_set<const GameObject*> covered_;
};
}  // namespace

// A fresh Writer for each call, so no paths, covered objects or text carry over from an earlier
// document.
std::string SceneWriter::Write(const std::vector<GameObject*>& roots, const std::string& label)
{
    Writer writer(label);
    return writer.Run(roots);
}

}  // namespace engine
