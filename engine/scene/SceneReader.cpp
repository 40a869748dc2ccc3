/*
 * Builds game objects from a parsed document in two passes. The first walks "objects" in order,
 * creates the objects with their components and records their paths, copying a template's tree
 * where a record names one. The second reads the field values and overrides collected in pending_,
 * when objects listed later can be found too. One Reader template serves both document kinds
 * through the small overloads at the top, and is itself the path resolver its ReadContext hands
 * out. Problems are logged and counted without ending the read, so the caller gets what could be
 * built together with the error count.
 */
#include "engine/scene/SceneReader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueTypeOf.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/IReferenceResolver.h"
#include "engine/scene/MissingComponent.h"
#include "engine/scene/ObjectPaths.h"
#include "engine/scene/ReadContext.h"
#include "engine/scene/ReflectedComponentCopier.h"
#include "engine/scene/TemplateLinks.h"
#include "engine/scene/ValueCodec.h"

namespace engine
{

namespace
{
using Json = nlohmann::ordered_json;

using Flat = FlatJson::Value;

// The reader takes a document of the general library or a flat one alike.
std::string_view TextOf(const Json& j)
{
    // get_ref throws when the value is not a string, so callers test is_string() first. The view
    // points into the document and must not outlive it.
    return j.get_ref<const std::string&>();
}
std::string_view TextOf(const Flat& j)
{
    return j.Text();
}
int64_t IntegerOf(const Json& j)
{
    return j.get<int64_t>();
}
int64_t IntegerOf(const Flat& j)
{
    return j.Number<int64_t>();
}
// Records kept as authored are documents of the general library.
const Json& AsJson(const Json& j)
{
    return j;
}
// Builds a new document from the value, so it is used for records kept for saving and for single
// object overrides, not for ordinary reading.
Json AsJson(const Flat& j)
{
    return FlatJson::ToJson(j);
}

// How a value waiting to be read is held: the place in a document, or the flat value itself.
template <class J>
struct Held;
template <>
struct Held<Json>
{
    using Type = const Json*;
    // Only the address is kept, so the document must stay where it is until ReadPendingValues has
    // run.
    static Type Of(const Json& j) { return &j; }
    static const Json& Get(Type j) { return *j; }
};
template <>
struct Held<Flat>
{
    using Type = Flat;
    static Type Of(const Flat& j) { return j; }
    // Returned by value; a caller that binds the result to a const reference keeps it alive for
    // that reference's scope.
    static Flat Get(Type j) { return j; }
};

// A member found while walking a record: the place in a document, or the flat value itself; empty when the
// record lacks it.
const Json* MemberAt(const Json& j)
{
    return &j;
}
std::optional<Flat> MemberAt(const Flat& j)
{
    return j;
}
// For Json this is const Json*, for Flat it is std::optional<Flat>. Both are empty when made with
// {}, can be tested as a condition and are read with *, so the walks below need only one form.
template <class J>
using Member = decltype(MemberAt(std::declval<const J&>()));

// active, layer, tag and the local pose, in the order they are applied.
constexpr std::string_view kHeaderKeys[] = {"active", "layer", "tag", "position", "rotation", "scale"};
// Must equal the number of keys above. A key's index there is also its slot in HeaderMembers,
// which ApplyHeader reads by number (m[3] is the position), so reordering the keys means changing
// all three places.
constexpr int kHeaderCount = 6;

// Told apart by length first: every member of every record is asked.
int HeaderSlot(std::string_view key)
{
    auto slot = [&](int i)
    {
        return key == kHeaderKeys[i] ? i : -1;
    };
    // The length, and for 5 and 8 also the first letter, leaves a single candidate, which slot()
    // then compares in full. "scene" has 5 letters and does not start with 'l', so it is compared
    // with "scale" and gives -1.
    switch (key.size())
    {
        case 3:
            return slot(2);
        case 5:
            return key[0] == 'l' ? slot(1) : slot(5);
        case 6:
            return slot(0);
        case 8:
            return key[0] == 'p' ? slot(3) : slot(4);
        default:
            return -1;
    }
}

// The header members of one record, found in one walk over it instead of one search each; the first of a
// repeated key wins, as a search finds it.
template <class J>
struct HeaderMembers
{
    Member<J> slots[kHeaderCount]{};

    // True when the key is a header member.
    bool Take(std::string_view key, const J& value)
    {
        const int slot = HeaderSlot(key);
        if (slot < 0)
            return false;
        if (!slots[slot])
            slots[slot] = MemberAt(value);
        // True for a repeated key as well, so that ReadObject does not go on to treat it as an
        // unknown member.
        return true;
    }
};

bool IsOneOf(std::string_view key, std::initializer_list<std::string_view> keys)
{
    for (const std::string_view k : keys)
        if (key == k)
            return true;
    return false;
}

// One component's "fields" or one override of a template copy. Values are read once every object exists,
// in file order, since a mesh reference names a mesh stored before it.
template <class J>
struct PendingValues
{
    Component* component;  // for an override, in the copy
    const TypeInfo* type;
    typename Held<J>::Type json;  // the "fields" object or the override entry
    GameObject* object;
    bool isOverride;
};

// One object of a copied template tree. `relative` is its path inside the template, made from the
// template's own names, and stays the same when an override renames the copy.
struct CloneEntry
{
    const GameObject* prototype;
    GameObject* copy;
    std::string relative;
};

// The reader's lookups by path and by object: one array each, sized once from the file's object count,
// with no node allocated (and freed) per object. Keys are never empty: `Empty` tells a free slot.
template <class Key, class Value, class Hash>
class FlatTable
{
public:
    // Makes room for twice the count, rounded up to a power of two: 100 objects ask for 200 slots
    // and get 256. A table that is already large enough is left alone.
    void Reserve(size_t count)
    {
        if (count * 2 > slots_.size())
            Rehash(std::bit_ceil(std::max<size_t>(count * 2, 16)));
    }

    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    const Value* Find(const Key& key) const
    {
        if (slots_.empty())
            return nullptr;
        const size_t mask = slots_.size() - 1;
        // Linear probing: a collision moves on to the next slot, and the mask wraps the index at
        // the end. The loop ends because at least half of the slots are free, and a free slot
        // proves the key absent since entries are never removed.
        for (size_t i = Hash::Of(key) & mask;; i = (i + 1) & mask)
        {
            const Slot& slot = slots_[i];
            if (Hash::Empty(slot.key))
                return nullptr;
            if (slot.key == key)
                return &slot.value;
        }
    }

    // Inserts or replaces.
    void Assign(const Key& key, const Value& value)
    {
        // Grows before the table would become more than half full: 16 slots take 8 entries, and
        // the ninth doubles them to 32. Growing moves the entries, so a pointer from Find must not
        // be used after the next Assign.
        if ((count_ + 1) * 2 > slots_.size())
            Rehash(std::max<size_t>(slots_.size() * 2, 16));
        Slot& slot = Place(key);
        if (Hash::Empty(slot.key))
        {
            slot.key = key;
            ++count_;
        }
        slot.value = value;
    }

private:
    struct Slot
    {
        Key key{};
        Value value{};
    };

    // The slot that holds the key, or the free one where it belongs. It needs a table with a free
    // slot, or the loop would not end; Assign grows first for that reason.
    Slot& Place(const Key& key)
    {
        const size_t mask = slots_.size() - 1;
        for (size_t i = Hash::Of(key) & mask;; i = (i + 1) & mask)
            if (Hash::Empty(slots_[i].key) || slots_[i].key == key)
                return slots_[i];
    }

    void Rehash(size_t capacity)
    {
        // After the swap slots_ is the new, empty array, so Place probes with the new mask. The
        // old keys all differ, so each lands in a free slot and count_ stays right.
        std::vector<Slot> old(capacity);
        old.swap(slots_);
        for (const Slot& slot : old)
            if (!Hash::Empty(slot.key))
                Place(slot.key) = slot;
    }

    std::vector<Slot> slots_;  // a power of two long, at most half full
    size_t count_ = 0;
};

// Eight bytes at a time; paths that share long prefixes ("Level/Track/...") still spread.
struct PathHash
{
    static size_t Of(std::string_view key)
    {
        constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
        // Starting from the length separates a key from the same bytes followed by zeros, which
        // the zero-filled tail below would otherwise make look alike.
        std::uint64_t h = key.size() * kMultiplier;
        size_t i = 0;
        for (; i + 8 <= key.size(); i += 8)
        {
            std::uint64_t word;
            std::memcpy(&word, key.data() + i, 8);
            h = std::rotl((h ^ word) * kMultiplier, 29);
        }
        std::uint64_t tail = 0;
        if (i < key.size())
            std::memcpy(&tail, key.data() + i, key.size() - i);
        h = (h ^ tail) * kMultiplier;
        // The tables use only the low bits of the hash, so the upper half is folded into them.
        return static_cast<size_t>(h ^ (h >> 32));
    }
    // Decided by the pointer, not the length: a view of length zero into real storage is a valid
    // key, while a default string_view marks a free slot.
    static bool Empty(std::string_view key) { return key.data() == nullptr; }
};

struct ObjectHash
{
    static size_t Of(const GameObject* key)
    {
        const std::uint64_t h = reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ull;
        // Addresses of objects are aligned, so their lowest bits hardly differ. The higher bits of
        // the product depend on more of the address and are shifted down to where the mask reads
        // them.
        return static_cast<size_t>(h >> 29);
    }
    static bool Empty(const GameObject* key) { return key == nullptr; }
};

// Every object's path, written into blocks that never move, so that the tables and the error locations can
// view them.
class PathStore
{
public:
    std::string_view Join(std::string_view parentPath, std::string_view name, int sameNameIndex)
    {
        const size_t size = ObjectPaths::JoinedSize(parentPath, name, sameNameIndex);
        char* out = Allocate(size);
        ObjectPaths::JoinInto(out, parentPath, name, sameNameIndex);
        return {out, size};
    }

private:
    char* Allocate(size_t size)
    {
        constexpr size_t kBlock = 64 * 1024;
        // The blocks_.empty() test matters when the first path has length zero: 0 > 0 is false,
        // and without the test the result would be a null pointer, which PathHash::Empty takes for
        // a free slot.
        if (size > left_ || blocks_.empty())
        {
            // A path longer than a block gets a block of its own length. The rest of the previous
            // block is given up. Earlier views stay valid because growing blocks_ moves only the
            // owning pointers, not the characters.
            const size_t length = std::max(kBlock, size);
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(length));
            next_ = blocks_.back().get();
            left_ = length;
        }
        char* out = next_;
        next_ += size;
        left_ -= size;
        return out;
    }

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    size_t left_ = 0;
};

template <class J>
class Reader : public IReferenceResolver
{
public:
    // The context receives this object as its resolver before construction has finished, which
    // works because ReadContext only stores the pointer. For the same reason a Reader must not be
    // copied or moved: the context would still point to the old one.
    Reader(const std::string& label, Transform* parent) : context_(label, this), parent_(parent) {}

    // Finds what Register has recorded so far: objects of earlier records while a parent is looked
    // up, and every registered object once ReadPendingValues runs. An unknown path gives nullptr.
    GameObject* FindObject(std::string_view path) const override
    {
        GameObject* const* found = byPath_.Find(path);
        return found ? *found : nullptr;
    }

    SceneReader::Result Run(const J& document)
    {
        if (!document.is_object())
            context_.Error("the file must hold a JSON object");
        else
        {
            for (const auto& [key, value] : document.items())
                if (key != "objects")
                    context_.Error("unknown member \"" + std::string(key) + "\"");
            // The contains test has to come first, because [] on a const Json document requires
            // the key to exist.
            if (!document.contains("objects") || !document["objects"].is_array())
                context_.Error("\"objects\" must be an array");
            else
            {
                const J& objects = document["objects"];
                // The record count is only a starting size. A template instance is one record but
                // may register many objects, and the tables then grow in Assign.
                byPath_.Reserve(objects.size());
                pathOf_.Reserve(objects.size());
                nameCounts_.Reserve(objects.size());
                size_t i = 0;
                for (const auto& object : objects)
                    ReadObject(object, i++);
                ReadPendingValues();
            }
        }
        return {roots_, context_.ErrorCount()};
    }

private:
    // Gives the object its path and makes it findable by it. The parent must be registered before,
    // or its path would count as empty and the child would be filed like a root. Three objects
    // named "Rock" under "Props" get the indices 0, 1 and 2, so the third becomes "Props/Rock[2]".
    std::string_view Register(GameObject& object, const GameObject* parent)
    {
        const std::string_view parentPath = parent ? PathOf(parent) : std::string_view();
        // Same names are counted per parent. A name seen first is keyed by its copy inside the stored path,
        // which stays put while the object itself may be renamed later.
        const std::string_view name = object.Name();
        int* counted = nameCounts_.Find(NameKey{parent, name});
        // The stored count is the index for the next object of that name. The first finds no
        // count, takes 0 and stores 1 below; the second takes 1 and leaves 2.
        const int index = counted ? (*counted)++ : 0;
        const std::string_view path = paths_.Join(parentPath, name, index);
        // The name is cut back out of the stored path: in "Props/Rock" it starts after 5 + 1
        // characters and is 4 long. A root's path has no parent and no slash to skip.
        if (!counted)
            nameCounts_.Assign(
                NameKey{parent, path.substr(parentPath.empty() ? 0 : parentPath.size() + 1, name.size())}, 1);
        byPath_.Assign(path, &object);
        pathOf_.Assign(&object, path);
        return path;
    }

    // Empty for an object the file has not named (as a root's parent).
    std::string_view PathOf(const GameObject* object) const
    {
        const std::string_view* path = pathOf_.Find(object);
        return path ? *path : std::string_view();
    }

    // Reads one optional member into `out`. Returns false when the member is absent or reading it
    // raised the error count, and the caller then must not use `out`, which may have been partly
    // written.
    template <class V, class M>
    bool ReadMemberValue(const M& value, const char* key, V& out)
    {
        if (!value)
            return false;
        context_.PushField(key);
        const int before = context_.ErrorCount();
        ValueCodec::Read(ValueTypeOf<V>(), *value, &out, context_);
        context_.PopField();
        return context_.ErrorCount() == before;
    }

    // active, layer, tag and the local pose.
    template <class K>
    void ApplyHeader(GameObject& object, const K& record)
    {
        // K can differ from J: ApplyObjectOverride passes a Json record even when the file itself
        // is read as Flat.
        HeaderMembers<K> members;
        for (const auto& [key, value] : record.items())
            members.Take(key, value);
        ApplyHeader(object, members);
    }

    // Sets the members that are present and were read without an error. The others leave the
    // object as it is, which for a template copy means as the prototype has it.
    template <class K>
    void ApplyHeader(GameObject& object, const HeaderMembers<K>& members)
    {
        const auto& m = members.slots;
        bool active = true;
        if (ReadMemberValue(m[0], "active", active))
            object.SetActive(active);
        int32_t layer = 0;
        if (ReadMemberValue(m[1], "layer", layer))
        {
            // A layer of 32, for example, is reported and the object keeps the layer it had.
            if (layer < 0 || layer > 31)
                context_.Error("layer " + std::to_string(layer) + " is outside 0..31");
            else
                object.SetLayer(layer);
        }
        std::string tag;
        if (ReadMemberValue(m[2], "tag", tag))
            object.SetTag(tag);
        Transform& transform = object.GetTransform();
        Vector3 position = transform.LocalPosition();
        if (ReadMemberValue(m[3], "position", position))
            transform.SetLocalPosition(position);
        Quaternion rotation = transform.LocalRotation();
        if (ReadMemberValue(m[4], "rotation", rotation))
            transform.SetLocalRotation(rotation);
        Vector3 scale = transform.LocalScale();
        if (ReadMemberValue(m[5], "scale", scale))
            transform.SetLocalScale(scale);
    }

    // Works out the name, parent and kind of one record and leaves the creation to ReadPlain or
    // ReadInstance. A record that is not an object creates nothing, but a bad name or parent is
    // reported and replaced, by "GameObject" or by the reader's own parent, so that the rest of
    // the record is still read.
    void ReadObject(const J& record, size_t index)
    {
        // Drops the location of the previous record, so that an error about this one is not
        // reported under that object.
        context_.ClearObject();
        if (!record.is_object())
        {
            context_.Error("objects[" + std::to_string(index) + "] is not an object");
            return;
        }
        // One walk finds every member; the unknown ones are reported in a second only when there are any.
        HeaderMembers<J> header;
        Member<J> given{}, templateMember{}, parentMember{}, componentsMember{};
        bool unknown = false, hasOverrides = false;
        for (const auto& [key, value] : record.items())
        {
            if (header.Take(key, value))
                continue;
            Member<J>* slot = key == "name"         ? &given
                              : key == "parent"     ? &parentMember
                              : key == "components" ? &componentsMember
                              : key == "template"   ? &templateMember
                                                    : nullptr;
            if (slot)
            {
                if (!*slot)
                    *slot = MemberAt(value);
            }
            else if (key == "overrides")
                hasOverrides = true;
            else
                unknown = true;
        }
        std::string name = "GameObject";
        if (given)
        {
            if (given->is_string())
                name = TextOf(*given);
            else
                context_.Error("objects[" + std::to_string(index) + "]: \"name\" must be a string");
        }
        // The path is not known until Register has run, so errors about unknown members and the
        // parent are located by the bare name.
        context_.SetObject(name);
        // Presence alone decides, not the type of the value: a "template" that is not a string
        // also goes to ReadInstance, which reports it and creates nothing.
        const bool isInstance = static_cast<bool>(templateMember);
        if (unknown || (hasOverrides && !isInstance))
            for (const auto& [key, value] : record.items())
                if (!IsOneOf(key, {"name", "parent", "active", "layer", "tag", "position", "rotation",
                                   "scale", "components"}) &&
                    !(isInstance && IsOneOf(key, {"template", "overrides"})))
                    context_.Error("unknown member \"" + std::string(key) + "\"");

        // parentObject stays null for a root of this file even when parent_ is set. It decides
        // whether the object joins roots_ and whether its path starts anew, while `parent` decides
        // where it is attached.
        Transform* parent = parent_;
        GameObject* parentObject = nullptr;
        if (parentMember)
        {
            if (!parentMember->is_string())
                context_.Error("\"parent\" must be an object path");
            else if (GameObject* found = FindObject(TextOf(*parentMember)))
            {
                parentObject = found;
                parent = &found->GetTransform();
            }
            else
                context_.Error("unknown parent \"" + std::string(TextOf(*parentMember)) +
                               "\" (parents come before their children); placed at the root");
        }
        if (isInstance)
            ReadInstance(record, name, parent, parentObject);
        else
            ReadPlain(header, componentsMember, name, parent, parentObject);
    }

    void ReadPlain(const HeaderMembers<J>& header, const Member<J>& componentsMember, const std::string& name,
                   Transform* parent, GameObject* parentObject)
    {
        GameObject* object = GameObject::Create(name, parent);
        if (!parentObject)
            roots_.push_back(object);
        // Registered before the header and components are read, so that their errors carry the
        // full path.
        const std::string_view path = Register(*object, parentObject);
        context_.SetObject(path);
        ApplyHeader(*object, header);
        if (!componentsMember)
            return;
        const J& components = *componentsMember;
        if (!components.is_array())
        {
            context_.Error("\"components\" must be an array");
            return;
        }
        object->ReserveComponents(components.size());
        size_t i = 0;
        for (const auto& component : components)
            ReadComponent(*object, path, component, i++, false);
    }

    // A plain object's components come with its path already in the location; a template copy's added ones
    // set it.
    void ReadComponent(GameObject& object, std::string_view path, const J& c, size_t index, bool added)
    {
        if (added)
            context_.SetObject(path);
        context_.SetComponent("");
        Member<J> typeMember{}, enabledMember{}, fields{};
        bool unknown = false;
        if (c.is_object())
            for (const auto& [key, value] : c.items())
            {
                Member<J>* slot = key == "type"      ? &typeMember
                                  : key == "enabled" ? &enabledMember
                                  : key == "fields"  ? &fields
                                                     : nullptr;
                if (slot)
                {
                    if (!*slot)
                        *slot = MemberAt(value);
                }
                else if (!(added && key == "path"))
                    unknown = true;
            }
        // This also catches an entry that is not an object, since typeMember is still empty then.
        if (!typeMember || !typeMember->is_string())
        {
            context_.Error("components[" + std::to_string(index) + "] needs a \"type\" name");
            return;
        }
        const std::string_view typeName = TextOf(*typeMember);
        const TypeInfo* type = TypeRegistry::FindByName(typeName);
        if (!type || !type->IsComponent() || !type->CanCreate())
        {
            context_.Error("unknown component type \"" + std::string(typeName) +
                           "\" (kept as it is for saving)");
            auto missing = std::make_unique<MissingComponent>();
            // The whole entry is kept, "enabled" and "fields" included. Neither is read, nothing
            // goes into pending_, and unknown members are not reported for it.
            missing->SetRecord(AsJson(c));
            object.AttachComponentDeferred(std::move(missing));
            return;
        }
        // The type is put into the location before the second walk, so that the unknown members
        // are reported under this component.
        context_.SetComponent(type->FullName());
        if (unknown)
            for (const auto& [key, value] : c.items())
                if (!IsOneOf(key, {"type", "enabled", "fields"}) && !(added && key == "path"))
                    context_.Error("unknown member \"" + std::string(key) + "\"");
        Component* component = object.AttachComponentDeferred(type->Create<Component>());
        if (!component)
            return;
        bool enabled = true;
        if (ReadMemberValue(enabledMember, "enabled", enabled) && !enabled)
            component->SetEnabled(false);
        if (fields)
            pending_.push_back({component, type, Held<J>::Of(*fields), &object, false});
    }

    // Copies the prototype and its saved descendants under `parent` and fills the caller's lookups
    // on the way. References in the copies are not redirected here: one may lead to a part of the
    // tree that is copied later, so ReadInstance remaps them when `map` is complete.
    GameObject* CloneTree(const GameObject& prototype, Transform* parent, const std::string& relative,
                          std::vector<CloneEntry>& entries, ReferenceMap& map,
                          std::vector<Component*>& copies,
                          std::unordered_map<const Component*, Component*>& componentCopies)
    {
        GameObject* copy = GameObject::Create(prototype.Name(), parent);
        copy->SetLayer(prototype.Layer());
        copy->SetTag(prototype.Tag());
        if (!prototype.ActiveSelf())
            copy->SetActive(false);
        const Transform& from = prototype.GetTransform();
        Transform& to = copy->GetTransform();
        to.SetLocalPosition(from.LocalPosition());
        to.SetLocalRotation(from.LocalRotation());
        to.SetLocalScale(from.LocalScale());
        map[prototype.Id()] = copy;
        // The Transform comes with the new object and is skipped in the loop below, so it has to
        // be mapped here for references to it to be redirected.
        map[from.Id()] = &to;
        entries.push_back({&prototype, copy, relative});
        for (const auto& c : prototype.Components())
        {
            if (c.get() == &from || c->IsPendingDestroy())
                continue;
            std::unique_ptr<Component> clone = ReflectedComponentCopier::Instance().Clone(*c);
            // A component that cannot be copied is left out and gets no entry in componentCopies,
            // so an override aimed at it is reported by ReadOverride.
            if (!clone)
            {
                context_.Error(std::string(c->TypeName()) + " of the template cannot be copied");
                continue;
            }
            const bool enabled = c->Enabled();
            Component* attached = copy->AttachComponentDeferred(std::move(clone));
            if (!enabled)
                attached->SetEnabled(false);
            map[c->Id()] = attached;
            copies.push_back(attached);
            componentCopies[c.get()] = attached;
        }
        // Counts saved children only, since the others are skipped before the index is taken. Two
        // saved children named "Wheel" become "Wheel" and "Wheel[1]", even with an unsaved "Wheel"
        // between them.
        std::unordered_map<std::string_view, int> seen;
        for (const Transform* child : from.Children())
        {
            const GameObject& childObject = child->GetGameObject();
            if (!ObjectPaths::IsSaved(childObject))
                continue;
            CloneTree(childObject, &to,
                      ObjectPaths::Join(relative, childObject.Name(), seen[childObject.Name()]++), entries,
                      map, copies, componentCopies);
        }
        return copy;
    }

    // A template that cannot be loaded becomes an empty object that keeps the authored record for saving.
    void ReadMissingInstance(const J& record, const std::string& name, const std::string& templatePath,
                             Transform* parent, GameObject* parentObject)
    {
        GameObject* object = GameObject::Create(name, parent);
        if (!parentObject)
            roots_.push_back(object);
        // Registered like any other object, so later records can still name it as their parent and
        // references to its path resolve.
        context_.SetObject(Register(*object, parentObject));
        ApplyHeader(*object, record);
        TemplateLink link;
        link.templatePath = templatePath;
        link.root = object;
        // Only "overrides" and "components" need keeping as authored; the name, parent and header
        // members have gone into the object itself.
        auto kept = std::make_shared<Json>(Json::object());
        if (record.contains("overrides"))
            (*kept)["overrides"] = AsJson(record["overrides"]);
        if (record.contains("components"))
            (*kept)["components"] = AsJson(record["components"]);
        link.missingRecord = std::move(kept);
        TemplateLinks::Add(std::move(link));
    }

    // Sets one property of a copied object. False means only that the property is unknown. A value
    // that could not be read has already been reported and still gives true, so the caller does
    // not add a second, misleading error.
    bool ApplyObjectOverride(GameObject& object, std::string_view field, const J& value)
    {
        Json header = Json::object();
        if (field == "name")
        {
            std::string name;
            context_.PushField("name");
            const int before = context_.ErrorCount();
            ValueCodec::Read(ValueTypeOf<std::string>(), value, &name, context_);
            context_.PopField();
            if (context_.ErrorCount() == before)
                object.SetName(name);
            return true;
        }
        if (!IsOneOf(field, {"active", "layer", "tag", "position", "rotation", "scale"}))
            return false;
        // Wrapping the value in a record with one member lets ApplyHeader read and check it:
        // {"layer": 40} fails the same range test as in an ordinary object record.
        header[std::string(field)] = AsJson(value);
        ApplyHeader(object, header);
        return true;
    }

    // Copies the template's tree, then applies what the record changes. The order matters:
    // references are remapped once the tree is complete, overrides find their targets by the
    // template's names, and paths are registered only after the overrides have settled the names.
    void ReadInstance(const J& record, const std::string& name, Transform* parent, GameObject* parentObject)
    {
        if (!record["template"].is_string())
        {
            context_.Error("\"template\" must be a content path");
            return;
        }
        const std::string templatePath(TextOf(record["template"]));
        std::shared_ptr<ObjectTemplate> source;
        // A template met again while it is being built is not loaded, which would never end.
        // `source` stays null and the record is treated like one with a missing template.
        if (AssetStore::IsBuilding(templatePath))
            context_.Error("template \"" + templatePath + "\" contains an instance of itself");
        else
            source = AssetStore::LoadTemplate(templatePath);
        if (!source)
        {
            context_.Error("missing template \"" + templatePath + "\" (kept as it is for saving)");
            ReadMissingInstance(record, name, templatePath, parent, parentObject);
            return;
        }
        const GameObject& prototype = source->Root();
        std::vector<CloneEntry> entries;
        ReferenceMap map;
        std::vector<Component*> copies;
        std::unordered_map<const Component*, Component*> componentCopies;
        GameObject* root = CloneTree(prototype, parent, "", entries, map, copies, componentCopies);
        for (Component* c : copies)
            ReflectedComponentCopier::Instance().RemapReferences(*c, map);
        root->SetName(name);
        if (!parentObject)
            roots_.push_back(root);
        ApplyHeader(*root, record);

        // The keys view strings inside `entries` and the values point to its elements, so this is
        // built only after CloneTree has finished adding to it. Nothing may be added to `entries`
        // afterwards.
        std::unordered_map<std::string_view, CloneEntry*> byRelative;
        for (CloneEntry& e : entries)
            byRelative[e.relative] = &e;
        std::vector<PendingValues<J>> fieldOverrides;
        auto kept = std::make_shared<Json>(Json::array());
        if (record.contains("overrides"))
        {
            const J& overrides = record["overrides"];
            if (!overrides.is_array())
                context_.Error("\"overrides\" must be an array");
            else
            {
                size_t i = 0;
                for (const auto& entry : overrides)
                    ReadOverride(entry, i++, byRelative, componentCopies, fieldOverrides, *kept);
            }
        }
        // Paths after the name overrides, parents before children (entries are in pre-order).
        for (const CloneEntry& e : entries)
            Register(*e.copy,
                     e.copy == root ? parentObject : &e.copy->GetTransform().Parent()->GetGameObject());
        // Placed ahead of the fields of added components, which ReadComponent appends to pending_
        // further down.
        pending_.insert(pending_.end(), fieldOverrides.begin(), fieldOverrides.end());

        TemplateLink link;
        link.source = source;
        link.templatePath = source->Path();
        link.root = root;
        // Only overrides for an unregistered component type end up in `kept`; the applied ones are
        // already visible in the copy.
        if (!kept->empty())
            link.keptOverrides = std::move(kept);
        for (const CloneEntry& e : entries)
        {
            link.objects.emplace_back(const_cast<GameObject*>(e.prototype), e.copy);
            // The Transform and components that could not be cloned are not in componentCopies, so
            // they get no pair in the link.
            for (const auto& c : e.prototype->Components())
                if (auto it = componentCopies.find(c.get()); it != componentCopies.end())
                    link.components.emplace_back(const_cast<Component*>(c.get()), it->second);
        }
        // The components added below are attached after this and are not among the link's pairs,
        // which join an original of the template to its copy.
        TemplateLinks::Add(std::move(link));

        if (record.contains("components"))
        {
            const J& added = record["components"];
            if (!added.is_array())
                return context_.Error("\"components\" must be an array");
            size_t i = 0;
            for (const auto& c : added)
            {
                const bool hasPath = c.is_object() && c.contains("path") && c["path"].is_string();
                // The path uses the template's names, before any override: a part renamed from
                // "Body" to "Shell" is still addressed as "Body" here, while PathOf gives its path
                // in the scene under the new name.
                auto it = hasPath ? byRelative.find(TextOf(c["path"])) : byRelative.end();
                if (it == byRelative.end())
                {
                    context_.SetObject(PathOf(root));
                    context_.Error("components[" + std::to_string(i) +
                                   "] needs the \"path\" of an object of the template");
                    ++i;
                    continue;
                }
                ReadComponent(*it->second->copy, PathOf(it->second->copy), c, i, true);
                ++i;
            }
        }
    }

    // Checks one override and sorts it. An object property is applied at once, a component field
    // waits in fieldOverrides, and an entry for an unregistered type goes to `kept`. The checks
    // made here are what lets ApplyFieldOverride read "field" and "value" without testing them
    // again.
    void ReadOverride(const J& entry, size_t index,
                      std::unordered_map<std::string_view, CloneEntry*>& byRelative,
                      std::unordered_map<const Component*, Component*>& componentCopies,
                      std::vector<PendingValues<J>>& fieldOverrides, Json& kept)
    {
        context_.SetComponent("");
        const std::string where = "overrides[" + std::to_string(index) + "]";
        if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string() ||
            !entry.contains("field") || !entry["field"].is_string() || !entry.contains("value"))
        {
            context_.Error(where + " needs \"path\", \"field\" and \"value\"");
            return;
        }
        // An unknown member is reported but does not stop the override from being applied.
        for (const auto& [key, value] : entry.items())
            if (!IsOneOf(key, {"path", "component", "index", "field", "value"}))
                context_.Error(where + ": unknown member \"" + std::string(key) + "\"");
        const std::string path(TextOf(entry["path"]));
        const std::string field(TextOf(entry["field"]));
        auto it = byRelative.find(path);
        if (it == byRelative.end())
        {
            context_.Error(where + ": the template has no object \"" + path + "\"");
            return;
        }
        const CloneEntry& target = *it->second;
        if (!entry.contains("component"))
        {
            if (!ApplyObjectOverride(*target.copy, field, entry["value"]))
                context_.Error(where + ": unknown object property \"" + field + "\"");
            return;
        }
        if (!entry["component"].is_string())
        {
            context_.Error(where + ": \"component\" must be a type name");
            return;
        }
        const std::string typeName(TextOf(entry["component"]));
        const TypeInfo* type = TypeRegistry::FindByName(typeName);
        if (!type)
        {
            context_.Error(where + ": unknown component type \"" + typeName +
                           "\" (kept as it is for saving)");
            kept.push_back(AsJson(entry));
            return;
        }
        int64_t wanted = 0;
        if (entry.contains("index"))
        {
            if (!entry["index"].is_number_integer() || IntegerOf(entry["index"]) < 0)
            {
                context_.Error(where + ": \"index\" must be a component index");
                return;
            }
            wanted = IntegerOf(entry["index"]);
        }
        Component* copy = nullptr;
        // Counted on the prototype, because in the copy a component that could not be cloned would
        // shift the ones after it. With index 1 the first match tests 1 == 0 and lowers `wanted`
        // to 0, and the second tests 0 == 0 and is taken. Components of other types do not count,
        // since && skips the decrement for them.
        for (const auto& c : target.prototype->Components())
            if (TypeRegistry::Of(*c) == type && wanted-- == 0)
            {
                auto found = componentCopies.find(c.get());
                copy = found == componentCopies.end() ? nullptr : found->second;
                break;
            }
        if (!copy)
        {
            context_.Error(where + ": the template has no " + typeName + " on \"" + path + "\"");
            return;
        }
        // The whole entry is held, not just its value, because the field name is needed later as
        // well.
        fieldOverrides.push_back({copy, type, Held<J>::Of(entry), target.copy, true});
    }

    void ReadPendingValues()
    {
        const GameObject* located = nullptr;  // the object now in the location
        for (const PendingValues<J>& p : pending_)
        {
            // Looked up here rather than stored in PendingValues, because an override is collected
            // before its object has been registered and has a path.
            const std::string_view path = PathOf(p.object);
            // Consecutive values of the same object keep the location; only the component part is
            // set again for each.
            if (p.object != located)
            {
                context_.ClearObject();
                context_.SetObject(path);
                located = p.object;
            }
            context_.SetComponent(p.type->FullName());
            context_.SetComponentOwner(path, *p.component, p.type->FullName());
            if (p.isOverride)
                ApplyFieldOverride(p);
            else if (!Held<J>::Get(p.json).is_object())
                context_.Error("\"fields\" must be an object");
            else
                ValueCodec::ReadFields(*p.type, Held<J>::Get(p.json), p.type->FromObject(p.component),
                                       context_);
        }
    }

    void ApplyFieldOverride(const PendingValues<J>& o)
    {
        const J& entry = Held<J>::Get(o.json);
        const std::string_view field = TextOf(entry["field"]);
        const J& value = entry["value"];
        // A registered field named "enabled" takes precedence; only when the type has none does
        // the name mean the component's own enabled state.
        const FieldView* view = o.type->FindField(field);
        if (!view && field == "enabled")
        {
            // Starts from the present state, so a read that leaves the variable untouched changes
            // nothing.
            bool enabled = o.component->Enabled();
            context_.PushField("enabled");
            ValueCodec::Read(ValueTypeOf<bool>(), value, &enabled, context_);
            context_.PopField();
            o.component->SetEnabled(enabled);
            return;
        }
        // A static field belongs to the type and not to one component, so overriding it is refused
        // like an unknown name.
        if (!view || view->Field().IsStatic())
        {
            context_.PushField(field);
            context_.Error("unknown field of " + o.type->FullName());
            context_.PopField();
            return;
        }
        ValueCodec::ReadField(*view, value, o.type->FromObject(o.component), context_);
    }

    ReadContext context_;
    Transform* parent_;
    PathStore paths_;  // every object's path; the tables view them
    FlatTable<std::string_view, GameObject*, PathHash> byPath_;
    FlatTable<const GameObject*, std::string_view, ObjectHash> pathOf_;
    struct NameKey
    {
        const GameObject* parent = nullptr;
        std::string_view name;  // views a stored path or the object's name, so never a null view
        bool operator==(const NameKey&) const = default;
    };
    struct NameKeyHash
    {
        // The same name may occur under many parents, so both parts of the key enter the hash.
        static size_t Of(const NameKey& key) { return PathHash::Of(key.name) ^ ObjectHash::Of(key.parent); }
        static bool Empty(const NameKey& key) { return key.name.data() == nullptr; }
    };
    FlatTable<NameKey, int, NameKeyHash> nameCounts_;  // objects so far per (parent, name)
    std::vector<PendingValues<J>> pending_;
    std::vector<GameObject*> roots_;
};
}  // namespace

// The reader exists only for this call, and with it the path views and the pointers into
// `document`. The result carries just the root objects and the error count.
SceneReader::Result SceneReader::Read(const nlohmann::ordered_json& document, const std::string& label,
                                      Transform* parent)
{
    Reader<Json> reader(label, parent);
    return reader.Run(document);
}

SceneReader::Result SceneReader::Read(const FlatJson::Value& document, const std::string& label,
                                      Transform* parent)
{
    Reader<Flat> reader(label, parent);
    return reader.Run(document);
}

}  // namespace engine
