/*
 * Turns reflected values into JSON text and back, driven by the kind in a ValueType rather than by
 * C++ types. Reading enters through Read, ReadField or ReadFields and recurses through ReadValue,
 * as templates that serve both document classes; writing mirrors it in Write and WriteFields, so a
 * change of format has to be made on both sides. Fields with an address are handled in place,
 * others through a temporary with getter and setter. Problems are reported to the context, which
 * also holds the current location, and reading goes on; pushes and pops there must balance.
 */
#include "engine/scene/ValueCodec.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/NumberText.h"
#include "engine/base/WorkerPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/WiredEvent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/FieldInfo.h"
#include "engine/reflect/FieldView.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/FlatJson.h"
#include "engine/scene/IReferenceResolver.h"
#include "engine/scene/JsonWriter.h"
#include "engine/scene/ObjectPaths.h"
#include "engine/scene/ReadContext.h"
#include "engine/scene/WiredCallBinder.h"
#include "engine/scene/WriteContext.h"

namespace engine
{

namespace
{
using Json = nlohmann::ordered_json;

// Marks a mesh field that shares the mesh of an earlier field; '$' keeps it apart from mesh members.
constexpr const char* kMeshRef = "$meshRef";

using Flat = FlatJson::Value;

// The readers below take a document of the general library or a flat one alike.
std::string_view TextOf(const Json& j)
{
    return j.get_ref<const std::string&>();
}
std::string_view TextOf(const Flat& j)
{
    return j.Text();
}
bool BoolOf(const Json& j)
{
    return j.get<bool>();
}
bool BoolOf(const Flat& j)
{
    return j.Bool();
}
template <class T>
T NumberOf(const Json& j)
{
    return j.get<T>();
}
template <class T>
T NumberOf(const Flat& j)
{
    return j.Number<T>();
}

const char* JsonTypeName(const Flat& j)
{
    switch (j.kind())
    {
        case FlatJson::Kind::Null:
            return "null";
        case FlatJson::Kind::Object:
            return "an object";
        case FlatJson::Kind::Array:
            return "an array";
        case FlatJson::Kind::String:
            return "a string";
        case FlatJson::Kind::Bool:
            return "a bool";
        case FlatJson::Kind::Integer:
        case FlatJson::Kind::Unsigned:
            return "an integer";
        case FlatJson::Kind::Float:
            return "a number";
    }
    return "something else";
}

const char* JsonTypeName(const Json& j)
{
    switch (j.type())
    {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        default:
            return "something else";
    }
}

template <class J>
void WrongType(ReadContext& context, const std::string& expected, const J& j)
{
    context.Error("wrong type: expected " + expected + ", found " + JsonTypeName(j));
}

// Numbers, and the strings used for values JSON cannot hold.
template <class J>
bool ReadNumber(const J& j, double& out)
{
    // `out` is written on success alone, which callers rely on to leave a field untouched by a bad
    // value. The three strings must match exactly; other text, even "1.5", is refused.
    if (j.is_number())
    {
        out = NumberOf<double>(j);
        return true;
    }
    if (j.is_string())
    {
        const std::string_view s = TextOf(j);
        if (s == "NaN")
            out = std::numeric_limits<double>::quiet_NaN();
        else if (s == "Infinity")
            out = std::numeric_limits<double>::infinity();
        else if (s == "-Infinity")
            out = -std::numeric_limits<double>::infinity();
        else
            return false;
        return true;
    }
    return false;
}

// A number read as a float: false where it would become infinity. Up to the midpoint between FLT_MAX and
// 2^128 it rounds to FLT_MAX, whose shortest text ("3.4028235e+38") lies above it.
[[gnu::always_inline]] inline bool NarrowToFloat(double d, float& out)
{
    // The limit is 2^128 - 2^103, where a tie would already round up to infinity, hence >=. So
    // 3.4028235e38 passes and 1e39 is refused. Infinities and NaN skip the test, since ReadNumber
    // gives them for the strings that name them. Testing first also keeps an out-of-range double
    // from the cast, whose result would be undefined.
    if (std::isfinite(d) && std::fabs(d) >= 0x1.ffffffp127)
        return false;
    out = static_cast<float>(d);
    return true;
}

template <class J>
bool ReadFloat(const J& j, float& out)
{
    double d = 0;
    return ReadNumber(j, d) && NarrowToFloat(d, out);
}

// The usual case for a flat value, a number node, converted where it lies with no call; the rest as above.
[[gnu::always_inline]] inline bool ReadFloat(const Flat& j, float& out)
{
    const FlatJson::Kind kind = j.kind();
    // The explicit <Flat> picks the template above; a plain call would choose this overload again
    // and never end. The template handles the strings for NaN and the infinities.
    if (kind != FlatJson::Kind::Float && kind != FlatJson::Kind::Integer && kind != FlatJson::Kind::Unsigned)
        return ReadFloat<Flat>(j, out);
    return NarrowToFloat(j.Number<double>(), out);
}

// A number node as ReadFloat reads it; false for other kinds and for numbers out of the float range.
[[gnu::always_inline]] inline bool NodeFloat(const FlatJson::Node& node, float& out)
{
    double d = 0;
    switch (node.kind())
    {
        case FlatJson::Kind::Float:
            d = node.Get<double>();
            break;
        case FlatJson::Kind::Integer:
            d = static_cast<double>(node.Get<std::int64_t>());
            break;
        case FlatJson::Kind::Unsigned:
            d = static_cast<double>(node.Get<std::uint64_t>());
            break;
        default:
            return false;
    }
    return NarrowToFloat(d, out);
}

// A flat list of numbers straight from its nodes; false when it is not one or holds anything ReadFloat would
// not take from a number (the general reading then decides, errors included).
bool ReadScalarFloats(const Json&, float*, size_t)
{
    // A general document has no packed nodes to read from, so the answer is no and callers take
    // their element-by-element path. The overload lets one template serve both document classes.
    return false;
}
// Calls read(first, end) over [0, count) in pieces, on the workers when there are many items; true when
// every piece's call is.
template <class Read>
bool ReadInPieces(size_t count, Read&& read)
{
    constexpr size_t kPieceItems = 32 * 1024;  // a mesh array's numbers per worker batch
    // Below 65536 items the call runs directly on this thread. Above, 100000 items give 3 pieces
    // with bounds 0, 33333, 66666 and 100000: multiplying before dividing leaves no gap or overlap
    // and ends exactly at count. `read` may run on several threads at once, so it must write to
    // its own range alone or synchronise.
    if (count < 2 * kPieceItems)
        return read(size_t{0}, count);
    const size_t pieces = std::min(count / kPieceItems, size_t{64});
    // One char per piece, not vector<bool>, whose packed bits would make neighbouring workers
    // write the same byte.
    std::vector<char> good(pieces, 0);
    WorkerPool::ParallelFor(
        pieces, [&](size_t k) { good[k] = read(count * k / pieces, count * (k + 1) / pieces) ? 1 : 0; });
    // A failed piece does not stop the others, so after false the output may be partly filled and
    // callers must overwrite or discard it.
    return std::find(good.begin(), good.end(), 0) == good.end();
}

// NodeFloat with the nodes of mesh lists tried first: a float inside the float range, or an integer below
// 2^63 (which no conversion check can refuse and whose signed conversion is the same number).
[[gnu::always_inline]] inline bool ListNodeFloat(const FlatJson::Node& node, float& out)
{
    const FlatJson::Kind kind = node.kind();
    if (kind == FlatJson::Kind::Float)
    {
        const double d = node.Get<double>();
        if (std::fabs(d) < 0x1.ffffffp127)
        {
            out = static_cast<float>(d);
            return true;
        }
    }
    else if (kind == FlatJson::Kind::Integer || kind == FlatJson::Kind::Unsigned)
    {
        // An Unsigned node that comes out negative here holds 2^63 or more; it falls through to
        // NodeFloat, which reads it as unsigned. Integer nodes may be negative as they are.
        const auto i = node.Get<std::int64_t>();
        if (i >= 0 || kind == FlatJson::Kind::Integer)
        {
            out = static_cast<float>(static_cast<double>(i));
            return true;
        }
    }
    return NodeFloat(node, out);
}

bool ReadScalarFloats(const Flat& j, float* out, size_t count)
{
    // The caller sees to it that `j` has at least `count` elements and `out` has room for them. On
    // false, `out` may already hold some of the numbers.
    const FlatJson::Node* items = j.Scalars();
    if (!items)
        return false;
    return ReadInPieces(count,
                        [&](size_t first, size_t end)
                        {
                            for (size_t i = first; i < end; ++i)
                                if (!ListNodeFloat(items[i], out[i]))
                                    return false;
                            return true;
                        });
}

// An array of exactly n floats.
template <class J>
bool ReadFloats(const J& j, float* out, size_t n)
{
    if (!j.is_array() || j.size() != n)
        return false;
    // Read into a local first, so that a bad third number does not leave a vector with two new
    // components and one old. The buffer limits n to 8; the callers here ask for 2, 3 or 4. If the
    // quick reading stops midway, the loop starts over from the first element.
    float values[8];
    // Positions, rotations and colours are flat lists of numbers: read from their nodes in a row.
    if (!ReadScalarFloats(j, values, n))
        for (size_t i = 0; i < n; ++i)
            if (!ReadFloat(j[i], values[i]))
                return false;
    for (size_t i = 0; i < n; ++i)
        out[i] = values[i];
    return true;
}

void WriteFloats(JsonWriter& out, const float* values, size_t n)
{
    out.BeginArray(true);
    for (size_t i = 0; i < n; ++i)
        out.Float(values[i]);
    out.EndArray();
}

template <class J>
bool ReadInt64(const J& j, int64_t& out)
{
    // Unsigned is asked first because the general library's is_number_integer is true for unsigned
    // numbers too, and 9223372036854775808 would then wrap to a negative value. Floating-point
    // numbers are refused, even a whole one such as 3.0.
    if (j.is_number_unsigned())
    {
        const auto u = NumberOf<uint64_t>(j);
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    if (j.is_number_integer())
    {
        out = NumberOf<int64_t>(j);
        return true;
    }
    return false;
}

// Per-vertex data is one flat array of numbers, n per vertex: no brackets and no line per vertex.
template <class V, class J>
void ReadVectorArray(const J& j, std::vector<V>& out, size_t n, const char* what, ReadContext& context,
                     const char* member)
{
    // With n = 3, 9 numbers make 3 vertices and 10 are an error; an empty array gives an empty
    // list. The quick path fills the vector as one run of floats, so V must be exactly n floats
    // with no padding; the assertion below checks just that its size is a multiple of a float's.
    if (j.is_array() && j.size() % n == 0)
    {
        static_assert(sizeof(V) % sizeof(float) == 0);
        out.resize(j.size() / n);
        if (ReadScalarFloats(j, reinterpret_cast<float*>(out.data()), j.size()))
            return;
    }
    out.clear();
    bool valid = j.is_array() && j.size() % n == 0;
    if (valid)
    {
        out.resize(j.size() / n);
        auto item = j.begin();  // walked, not indexed: a mesh has hundreds of thousands of numbers
        for (size_t i = 0; valid && i < out.size(); ++i)
        {
            auto* floats = reinterpret_cast<float*>(&out[i]);
            for (size_t k = 0; valid && k < n; ++k, ++item)
                valid = ReadFloat(*item, floats[k]);
        }
    }
    // One bad number drops this member whole, since a shorter or partly filled array would no
    // longer line up with the vertices. The rest of the mesh is still read.
    if (!valid)
    {
        context.Error(std::string("mesh ") + member + ": expected a flat array of numbers, " + what);
        out.clear();
    }
}

template <class V>
void WriteVectorArray(JsonWriter& out, const std::vector<V>& values, size_t n)
{
    out.BeginArray(true);
    for (const V& v : values)
    {
        const auto* floats = reinterpret_cast<const float*>(&v);
        for (size_t k = 0; k < n; ++k)
            out.Float(floats[k]);
    }
    out.EndArray();
}

// Vertex indices straight from the nodes of a flat list; false when it is not one or holds anything but
// numbers in 0..2^32-1 (the general reading then decides, errors included).
// `largest` is the highest index read (0 for none), so that checking them against the vertices needs no
// second walk.
bool ReadScalarIndices(const Json&, std::vector<uint32_t>&, uint32_t&)
{
    return false;
}
bool ReadScalarIndices(const Flat& j, std::vector<uint32_t>& out, uint32_t& largest)
{
    const FlatJson::Node* items = j.Scalars();
    if (!items)
        return false;
    out.resize(j.size());
    // Shared by the pieces; each merges its own maximum into it at its end, which keeps workers
    // from contending over it for every index.
    std::atomic<uint32_t> highest{0};
    const bool read =
        ReadInPieces(out.size(),
                     [&](size_t first, size_t end)
                     {
                         uint32_t pieceHighest = 0;
                         for (size_t i = first; i < end; ++i)
                         {
                             const FlatJson::Node& node = items[i];
                             std::uint64_t index = 0;
                             if (node.kind() == FlatJson::Kind::Unsigned)
                                 index = node.Get<std::uint64_t>();
                             else if (node.kind() == FlatJson::Kind::Integer && node.Get<std::int64_t>() >= 0)
                                 index = static_cast<std::uint64_t>(node.Get<std::int64_t>());
                             else
                                 index = std::uint64_t{1} << 32;
                             // The 2^32 set above for a non-integer or a negative number lies just
                             // past the range, so this one test refuses wrong kinds and large
                             // indices alike.
                             if (index > 0xFFFFFFFFull)
                                 return false;
                             out[i] = static_cast<uint32_t>(index);
                             pieceHighest = std::max(pieceHighest, out[i]);
                         }
                         uint32_t seen = highest.load(std::memory_order_relaxed);
                         // Raises the shared maximum if this piece's is higher. A failed exchange
                         // reloads `seen`, so a piece with 7 stops once another has stored 9,
                         // while one with 9 tries again over a 7. Relaxed order is enough, as the
                         // number is merged by itself and guards no other data.
                         while (seen < pieceHighest &&
                                !highest.compare_exchange_weak(seen, pieceHighest, std::memory_order_relaxed))
                         {
                         }
                         return true;
                     });
    // The general reading in ReadMesh appends with push_back, so what the pieces stored has to go
    // first.
    if (!read)
        out.clear();
    largest = highest.load(std::memory_order_relaxed);
    return read;
}

template <class J>
MeshPtr ReadMesh(const J& j, ReadContext& context)
{
    // The result is never null: malformed vertex data is reported and left empty, and the other
    // members are still read. A name, index format or triangle list of the wrong kind ends in the
    // last branch, together with unknown keys.
    auto mesh = std::make_shared<Mesh>();
    std::optional<uint32_t> largestIndex;  // known when the indices came from a flat list
    for (const auto& [key, value] : j.items())
    {
        if (key == "name" && value.is_string())
            mesh->name = TextOf(value);
        else if (key == "indexFormat" && value.is_string())
            mesh->indexFormat = TextOf(value) == "UInt32" ? IndexFormat::UInt32 : IndexFormat::UInt16;
        else if (key == "vertices")
            ReadVectorArray(value, mesh->vertices, 3, "x, y, z per vertex", context, "vertices");
        else if (key == "normals")
            ReadVectorArray(value, mesh->normals, 3, "x, y, z per vertex", context, "normals");
        else if (key == "tangents")
            ReadVectorArray(value, mesh->tangents, 4, "x, y, z, w per vertex", context, "tangents");
        else if (key == "uv")
            ReadVectorArray(value, mesh->uv, 2, "u, v per vertex", context, "uv");
        else if (key == "colors")
            ReadVectorArray(value, mesh->colors, 4, "r, g, b, a per vertex", context, "colors");
        else if (key == "triangles" && value.is_array())
        {
            uint32_t largest = 0;
            if (ReadScalarIndices(value, mesh->triangles, largest))
            {
                largestIndex = largest;
                continue;
            }
            // No maximum is known on this path; a value kept from a repeated key would let the
            // check after the loop be skipped for indices it does not cover.
            largestIndex.reset();
            mesh->triangles.reserve(value.size());
            for (const auto& index : value)
            {
                int64_t i = 0;
                if (!ReadInt64(index, i) || i < 0 || i > 0xFFFFFFFFll)
                {
                    context.Error("mesh triangles: expected vertex indices");
                    mesh->triangles.clear();
                    break;
                }
                mesh->triangles.push_back(static_cast<uint32_t>(i));
            }
        }
        else
            context.Error("mesh: unknown or malformed member \"" + std::string(key) + "\"");
    }
    // Checked after the loop because triangles may come before vertices in the file. A known
    // maximum below the vertex count settles it without a walk; with 4 vertices and a maximum of 4
    // the walk runs to name the first bad index. If the vertices were refused and emptied, an
    // index of 0 is already beyond them and the triangles go too.
    if (!largestIndex || (!mesh->triangles.empty() && *largestIndex >= mesh->vertices.size()))
        for (uint32_t index : mesh->triangles)
            if (index >= mesh->vertices.size())
            {
                context.Error("mesh triangles: index " + std::to_string(index) + " beyond the vertices");
                mesh->triangles.clear();
                break;
            }
    // Last, when the vertices are final, since bounds are derived from them and are not stored in
    // the file.
    mesh->RecalculateBounds();
    return mesh;
}

// {"$meshRef": "Track/engine::MeshFilter/mesh"}: the mesh stored earlier in the file at that place.
template <class J>
void ReadMeshRef(const J& j, MeshPtr& value, ReadContext& context)
{
    // ReadValue has checked that the key is there; the general library's const lookup requires
    // that. Extra members beside it are refused, so a reference and mesh data cannot be mixed.
    const auto& place = j[kMeshRef];
    if (j.size() != 1 || !place.is_string())
        return context.Error(std::string("a mesh reference is {\"") + kMeshRef +
                             "\": place of a mesh before it}");
    const std::string placeText(TextOf(place));
    // Found among the meshes that ReadValue noted in this context, so the mesh must have been read
    // earlier. On success both fields share one Mesh object; on an error the field keeps its
    // value.
    MeshPtr mesh = context.FindMesh(placeText);
    if (!mesh)
        return context.Error("dangling mesh reference \"" + placeText +
                             "\": no mesh is stored there before it");
    value = std::move(mesh);
}

void WriteMesh(const Mesh& mesh, JsonWriter& out)
{
    out.BeginObject();
    out.Key("name");
    out.String(mesh.name);
    out.Key("indexFormat");
    out.String(mesh.indexFormat == IndexFormat::UInt32 ? "UInt32" : "UInt16");
    out.Key("vertices");
    WriteVectorArray(out, mesh.vertices, 3);
    out.Key("normals");
    WriteVectorArray(out, mesh.normals, 3);
    out.Key("tangents");
    WriteVectorArray(out, mesh.tangents, 4);
    out.Key("uv");
    WriteVectorArray(out, mesh.uv, 2);
    out.Key("colors");
    WriteVectorArray(out, mesh.colors, 4);
    out.Key("triangles");
    out.BeginArray(true);
    for (uint32_t index : mesh.triangles)
        out.Int(index);
    out.EndArray();
    out.EndObject();
}

// The n-th component of exactly this registered type on the object.
Component* FindComponent(const GameObject& object, const TypeInfo& type, int64_t index)
{
    // The countdown stands last in the condition, so it moves on for live components of the exact
    // type alone. Index 1 in A, B, A passes the first A, ignores B and returns the second A.
    // Components of a derived type do not count, nor do those waiting to be destroyed.
    for (const auto& c : object.Components())
        if (!c->IsPendingDestroy() && TypeRegistry::Of(*c) == &type && index-- == 0)
            return c.get();
    return nullptr;
}

// null clears the reference; a wrong kind, an unresolved path or a missing resolver reports an
// error and leaves the old one. FindObject is asked at once, with no second attempt later, so
// objects have to exist before the fields that refer to them are read.
template <class J>
void ReadObjectRef(const ValueType& type, const J& j, void* value, ReadContext& context)
{
    if (j.is_null())
    {
        type.setObject(value, nullptr);
        return;
    }
    if (!j.is_string())
        return WrongType(context, "an object path or null", j);
    const std::string_view path = TextOf(j);
    if (!context.Resolver())
        return context.Error("reference to scene object \"" + std::string(path) +
                             "\" outside a scene or template");
    GameObject* object = context.Resolver()->FindObject(path);
    if (!object)
        return context.Error("dangling reference \"" + std::string(path) + "\"");
    type.setObject(value, object);
}

// A member found while walking a record: its place in a document, or the flat value itself (flat members
// are walked by value); empty when the record lacks it.
const Json* RefMemberAt(const Json& j)
{
    return &j;
}
std::optional<FlatJson::Value> RefMemberAt(const FlatJson::Value& j)
{
    return j;
}
// Either a pointer to a Json or an optional flat value. Both test as a bool and are read with *
// and ->, so ReadComponentRef can treat them alike.
template <class J>
using RefMember = decltype(RefMemberAt(std::declval<const J&>()));

template <class J>
void ReadComponentRef(const ValueType& type, const J& j, void* value, ReadContext& context)
{
    if (j.is_null())
    {
        type.setObject(value, nullptr);
        return;
    }
    // One walk over the members instead of a search per key; the first of a repeated key counts, as a
    // search would find it.
    RefMember<J> objectMember{}, componentMember{}, indexMember{};
    if (j.is_object())
        for (const auto& [key, member] : j.items())
        {
            if (key == "object" && !objectMember)
                objectMember = RefMemberAt(member);
            else if (key == "component" && !componentMember)
                componentMember = RefMemberAt(member);
            else if (key == "index" && !indexMember)
                indexMember = RefMemberAt(member);
        }
    if (!objectMember || !objectMember->is_string() || !componentMember || !componentMember->is_string())
        return WrongType(context, "{\"object\": path, \"component\": type} or null", j);
    const std::string_view path = TextOf(*objectMember);
    const std::string_view typeName = TextOf(*componentMember);
    // A missing index means the first component of the type, matching Write, which leaves out 0.
    int64_t index = 0;
    if (indexMember && (!ReadInt64(*indexMember, index) || index < 0))
        return WrongType(context, "a component index", *indexMember);
    if (!context.Resolver())
        return context.Error("reference to scene object \"" + std::string(path) +
                             "\" outside a scene or template");
    GameObject* object = context.Resolver()->FindObject(path);
    if (!object)
        return context.Error("dangling reference \"" + std::string(path) + "\"");
    const TypeInfo* componentType = TypeRegistry::FindByName(typeName);
    if (!componentType)
        return context.Error("unknown component type \"" + std::string(typeName) + "\" in a reference");
    Component* component = FindComponent(*object, *componentType, index);
    if (!component)
        return context.Error("dangling reference \"" + std::string(path) + "\": no " + std::string(typeName) +
                             (index ? " #" + std::to_string(index) : std::string()) + " there");
    // setObject refuses a component whose class does not fit the field. The message names the
    // registered type expected, or the demangled C++ name when the target is not registered.
    if (!type.setObject(value, component))
    {
        const TypeInfo* expected = type.Target();
        context.Error("wrong type: " + std::string(typeName) + " is not a " +
                      (expected ? expected->FullName() : TypeRegistry::DemangledName(type.target)));
    }
}

template <class J>
void ReadAssetRef(const ValueType& type, const J& j, void* value, ReadContext& context)
{
    if (j.is_null())
    {
        type.setAsset(value, nullptr);
        return;
    }
    if (!j.is_string())
        return WrongType(context, "an asset path or null", j);
    const std::string path(TextOf(j));
    // The asset is loaded at once by its path. If that fails, the field is left alone; if the
    // asset has another type than the field, setAsset refuses it and the message gives both types.
    std::shared_ptr<Asset> asset = AssetStore::Load(path);
    if (!asset)
        return context.Error("missing asset \"" + path + "\"");
    if (!type.setAsset(value, asset))
    {
        const TypeInfo* actual = TypeRegistry::Of(*asset);
        context.Error("wrong type: asset \"" + path + "\" is a " +
                      (actual ? actual->FullName() : std::string("template")) + ", expected " + type.Name());
    }
}

template <class J>
void ReadEvent(const ValueType& type, const J& j, void* value, ReadContext& context)
{
    if (!j.is_array())
        return WrongType(context, "an array of wired calls", j);
    // Cleared after the array check, so that a value of the wrong kind leaves the present calls
    // alone.
    std::vector<WiredCall>& calls = *type.wired(value);
    calls.clear();
    size_t i = 0;
    for (const auto& e : j)
    {
        // Pushed and popped once for each element; the loop body has no continue or return in
        // between, which would leave the location one level too deep for later errors.
        context.PushIndex(i++);
        auto text = [&](const char* key, std::string& out)
        {
            // A missing member is fine and leaves the string empty, as WriteEvent omits an empty
            // component or argument kind. A member of another kind is an error, and the whole call
            // is then dropped.
            if (!e.contains(key))
                return true;
            if (!e[key].is_string())
            {
                context.Error(std::string("wired call member \"") + key + "\" must be a string");
                return false;
            }
            out = TextOf(e[key]);
            return true;
        };
        WiredCall call;
        if (!e.is_object())
            WrongType(context, "a wired call object", e);
        else if (text("target", call.targetPath) && text("component", call.componentType) &&
                 text("method", call.method) && text("argumentKind", call.argumentKind) &&
                 text("argument", call.argument))
        {
            // An unresolved call is kept, so that saving writes it back as authored.
            WiredCallBinder::Bind(call, type.eventArguments, context);
            calls.push_back(std::move(call));
        }
        context.PopField();
    }
}

// A component gives the path of the object it sits on. The result is empty when the object has no
// path in this file or is of another class; callers then keep the authored text.
std::optional<std::string> PathOfTarget(Object* object, WriteContext& context)
{
    if (auto* go = dynamic_cast<GameObject*>(object))
        return context.PathOf(*go);
    if (auto* c = dynamic_cast<Component*>(object))
        return context.PathOf(c->GetGameObject());
    return std::nullopt;
}

void WriteEvent(const ValueType& type, const void* value, JsonWriter& out, WriteContext& context)
{
    const std::vector<WiredCall>& calls = *type.wired(const_cast<void*>(value));
    out.BeginArray(calls.empty());
    for (const WiredCall& call : calls)
    {
        std::string target = call.targetPath;
        // A live target's present path wins over the authored one, so that a renamed or moved
        // object is still found on reading. Without a live target, or without a path for it, the
        // authored text is written back.
        if (Object* live = call.target.Get())
            if (auto path = PathOfTarget(live, context))
                target = *path;
        std::string argument = call.argument;
        if (Object* live = WiredCallBinder::ArgumentObject(call))
            if (auto path = PathOfTarget(live, context))
                argument = *path;
        out.BeginObject();
        out.Key("target");
        out.String(target);
        if (!call.componentType.empty())
        {
            out.Key("component");
            out.String(call.componentType);
        }
        out.Key("method");
        out.String(call.method);
        if (!call.argumentKind.empty())
        {
            out.Key("argumentKind");
            out.String(call.argumentKind);
            out.Key("argument");
            out.String(argument);
        }
        out.EndObject();
    }
    out.EndArray();
}

// A heap value of a type-erased type (property fields are read and written through one).
struct Temporary
{
    const ValueType& type;
    void* value;
    explicit Temporary(const ValueType& t) : type(t), value(t.construct()) {}
    // The value is released when the scope ends, also when an exception ends it; copying is
    // disabled since two owners would destroy it twice. The ValueType is held by reference and
    // must outlive this object.
    ~Temporary() { type.destroy(value); }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
};

// Serves ToText, where there is no file to take paths from: an object's name takes the place of
// its path, so a reference to an object is written as that name rather than null. Names need not
// be unique, so such text may not resolve when read back.
class NoPathContext : public WriteContext
{
public:
    NoPathContext() : WriteContext("") {}
    std::optional<std::string> PathOf(const GameObject& object) const override { return object.Name(); }
};
}  // namespace

namespace
{

// Declared ahead because records nest: ReadValue calls this for a record, and it comes back to
// ReadValue for the fields.
template <class J>
void ReadFieldsOf(const TypeInfo& type, const J& fields, void* self, ReadContext& context);

// Reads by kind into storage that already holds a live value of this type. Numbers, texts, vectors
// and curves keep their old value on an error; lists, records and events may be left partly read,
// with the sound elements in place.
template <class J>
void ReadValue(const ValueType& type, const J& j, void* value, ReadContext& context)
{
    switch (type.kind)
    {
        case FieldKind::Bool:
            if (!j.is_boolean())
                return WrongType(context, "bool", j);
            *static_cast<bool*>(value) = BoolOf(j);
            return;
        case FieldKind::Int32:
        {
            int64_t v = 0;
            if (!ReadInt64(j, v))
                return WrongType(context, "int32", j);
            // 3000000000 is a valid int64 and so passes ReadInt64, but the plain cast would change
            // its value; it gets its own message rather than a wrong-type one.
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                return context.Error("value " + std::to_string(v) + " out of the int32 range");
            *static_cast<int32_t*>(value) = static_cast<int32_t>(v);
            return;
        }
        case FieldKind::Int64:
            if (!ReadInt64(j, *static_cast<int64_t*>(value)))
                return WrongType(context, "int64", j);
            return;
        case FieldKind::Float:
            if (!ReadFloat(j, *static_cast<float*>(value)))
                return WrongType(context, "float", j);
            return;
        case FieldKind::Double:
            if (!ReadNumber(j, *static_cast<double*>(value)))
                return WrongType(context, "double", j);
            return;
        case FieldKind::String:
            if (!j.is_string())
                return WrongType(context, "string", j);
            *static_cast<std::string*>(value) = TextOf(j);
            return;
        case FieldKind::Enum:
        {
            const EnumInfo* info = type.Enum();
            int64_t v = 0;
            // Numbers are tried first and taken without a check against the named values, because
            // Write stores an undefined value as its number. Names need the enum's registration;
            // numbers do not.
            if (ReadInt64(j, v))
                type.setEnum(value, v);
            else if (!j.is_string())
                WrongType(context, info ? info->FullName() + " name" : std::string("enum value"), j);
            else if (!info)
                context.Error("enum " + type.Name() + " is not registered; only numbers can be read");
            else if (info->TryParse(TextOf(j), v))
                type.setEnum(value, v);
            else
                context.Error("unknown value \"" + std::string(TextOf(j)) + "\" of " + info->FullName());
            return;
        }
        case FieldKind::Vector2:
            if (!ReadFloats(j, &static_cast<Vector2*>(value)->x, 2))
                return WrongType(context, "[x, y]", j);
            return;
        case FieldKind::Vector3:
            if (!ReadFloats(j, &static_cast<Vector3*>(value)->x, 3))
                return WrongType(context, "[x, y, z]", j);
            return;
        case FieldKind::Vector4:
            if (!ReadFloats(j, &static_cast<Vector4*>(value)->x, 4))
                return WrongType(context, "[x, y, z, w]", j);
            return;
        case FieldKind::Quaternion:
            if (!ReadFloats(j, &static_cast<Quaternion*>(value)->x, 4))
                return WrongType(context, "[x, y, z, w]", j);
            return;
        case FieldKind::Color:
            if (!ReadFloats(j, &static_cast<Color*>(value)->r, 4))
                return WrongType(context, "[r, g, b, a]", j);
            return;
        case FieldKind::Curve:
        {
            if (!j.is_array())
                return WrongType(context, "an array of [time, value, inTangent, outTangent]", j);
            // Collected apart and set together, so one malformed key leaves the whole curve as it
            // was.
            std::vector<Keyframe> keys;
            for (const auto& k : j)
            {
                float f[4];
                if (!ReadFloats(k, f, 4))
                    return WrongType(context, "[time, value, inTangent, outTangent]", k);
                keys.emplace_back(f[0], f[1], f[2], f[3]);
            }
            static_cast<AnimationCurve*>(value)->SetKeys(std::move(keys));
            return;
        }
        case FieldKind::ObjectRef:
            return ReadObjectRef(type, j, value, context);
        case FieldKind::ComponentRef:
            return ReadComponentRef(type, j, value, context);
        case FieldKind::AssetRef:
            return ReadAssetRef(type, j, value, context);
        case FieldKind::Mesh:
            if (j.is_null())
                *static_cast<MeshPtr*>(value) = nullptr;
            else if (!j.is_object())
                WrongType(context, "a mesh object, a mesh reference or null", j);
            else if (j.contains(kMeshRef))
                ReadMeshRef(j, *static_cast<MeshPtr*>(value), context);
            else
            {
                MeshPtr mesh = ReadMesh(j, context);
                // Noted while the context's location is that of this field, so that a later mesh
                // reference can find it by place. This has to come before the move below, which
                // empties `mesh`.
                context.NoteMesh(mesh);
                *static_cast<MeshPtr*>(value) = std::move(mesh);
            }
            return;
        case FieldKind::List:
        {
            if (!j.is_array())
                return WrongType(context, "an array", j);
            // Shrunk to nothing first, so that the elements are made anew: a record element that
            // omits a field then gets its default rather than what the former element at that
            // index held.
            type.resize(value, 0);
            type.resize(value, j.size());
            size_t i = 0;
            if (type.element->kind == FieldKind::Float && j.size() > 0)
            {
                // Terrain heights and weights: the elements of a std::vector<float> in place, each read as
                // ReadValue reads a float.
                auto* floats = static_cast<float*>(type.at(value, 0));
                if (ReadScalarFloats(j, floats, j.size()))
                    return;
                // Runs again from the first element after a failed quick reading, so partly stored
                // numbers are overwritten. A bad element is reported with its index and the others
                // are still read; the index is pushed for the error alone, which keeps long lists
                // cheap.
                for (const auto& item : j)
                {
                    if (!ReadFloat(item, floats[i]))
                    {
                        context.PushIndex(i);
                        WrongType(context, "float", item);
                        context.PopField();
                    }
                    ++i;
                }
                return;
            }
            for (const auto& item : j)
            {
                context.PushIndex(i);
                ReadValue(*type.element, item, type.at(value, i), context);
                context.PopField();
                ++i;
            }
            return;
        }
        case FieldKind::Record:
        {
            const TypeInfo* record = type.Target();
            if (!record)
                return context.Error("record type " + type.Name() + " is not registered");
            if (!j.is_object())
                return WrongType(context, "an object", j);
            ReadFieldsOf(*record, j, value, context);
            return;
        }
        case FieldKind::Event:
            return ReadEvent(type, j, value, context);
    }
}

// A value of a plain kind (a bool, number, text, vector or colour) read as ReadValue reads it, with no
// location kept: false, with the value untouched, for other kinds and for anything ReadValue would refuse (it
// then reads it again to report where and why).
template <class J>
bool ReadPlainValue(const ValueType& type, const J& j, void* value)
{
    // The limits here must stay the same as in ReadValue. Stricter ones would just cost a second
    // reading, but looser ones would accept silently what ReadValue reports. Enums, references,
    // meshes, lists and other nested kinds go to the default, as they may need a location for
    // errors or lookups.
    switch (type.kind)
    {
        case FieldKind::Bool:
            if (!j.is_boolean())
                return false;
            *static_cast<bool*>(value) = BoolOf(j);
            return true;
        case FieldKind::Int32:
        {
            int64_t v = 0;
            if (!ReadInt64(j, v) || v < std::numeric_limits<int32_t>::min() ||
                v > std::numeric_limits<int32_t>::max())
                return false;
            *static_cast<int32_t*>(value) = static_cast<int32_t>(v);
            return true;
        }
        case FieldKind::Int64:
            return ReadInt64(j, *static_cast<int64_t*>(value));
        case FieldKind::Float:
            return ReadFloat(j, *static_cast<float*>(value));
        case FieldKind::Double:
            return ReadNumber(j, *static_cast<double*>(value));
        case FieldKind::String:
            if (!j.is_string())
                return false;
            *static_cast<std::string*>(value) = TextOf(j);
            return true;
        case FieldKind::Vector2:
            return ReadFloats(j, &static_cast<Vector2*>(value)->x, 2);
        case FieldKind::Vector3:
            return ReadFloats(j, &static_cast<Vector3*>(value)->x, 3);
        case FieldKind::Vector4:
            return ReadFloats(j, &static_cast<Vector4*>(value)->x, 4);
        case FieldKind::Quaternion:
            return ReadFloats(j, &static_cast<Quaternion*>(value)->x, 4);
        case FieldKind::Color:
            return ReadFloats(j, &static_cast<Color*>(value)->r, 4);
        default:
            return false;
    }
}

template <class J>
void ReadFieldOf(const FieldView& field, const J& json, void* self, ReadContext& context)
{
    // Adjust turns the pointer to the whole object into the one that this field's FieldInfo
    // expects; Address, GetValue and SetValue must be given that one, not `self`.
    void* owner = field.Adjust(self);
    const FieldInfo& info = field.Field();
    void* address = info.Address(owner);
    // Most fields are plain and well formed: they need no location.
    if (address && ReadPlainValue(info.Type(), json, address))
        return;
    // Pushed before the full reading because errors, and meshes noted by ReadValue, are tied to
    // the location.
    context.PushField(info.Name());
    if (address)
        ReadValue(info.Type(), json, address, context);
    else
    {
        Temporary temp(info.Type());
        // Seeded with the present value, so that a record which names some of its fields keeps the
        // others when it is set back.
        info.GetValue(owner, temp.value);
        const int before = context.ErrorCount();
        ReadValue(info.Type(), json, temp.value, context);
        // The setter runs when this reading added no error, so a property does not receive a
        // half-read value. A field with an address has no such step: parts read before an error
        // stay.
        if (context.ErrorCount() == before)
            info.SetValue(owner, temp.value);
    }
    context.PopField();
}

template <class J>
void ReadFieldsOf(const TypeInfo& type, const J& fields, void* self, ReadContext& context)
{
    // Files list fields in declaration order: with unique names, the field after the last one found is the
    // one the search would find, and it is tried first.
    const std::vector<FieldView>& all = type.Fields();
    // Take fields a, b, c and a file with a, c. a matches at next = 0; then b is expected but c is
    // found, so the search runs, and next becomes 3. With repeated names the guess might pick
    // another field than FindField would, so it is switched off.
    const bool ordered = type.FieldNamesUnique();
    size_t next = 0;
    for (const auto& [name, value] : fields.items())
    {
        const FieldView* field = ordered && next < all.size() && all[next].Field().Name() == name
                                     ? &all[next]
                                     : type.FindField(name);
        // The subtraction relies on FindField returning a pointer into this same vector. An
        // unknown name leaves `next` where it was, so the following known field can still match
        // directly.
        if (field)
            next = static_cast<size_t>(field - all.data()) + 1;
        if (!field || field->Field().IsStatic())
        {
            context.PushField(name);
            context.Error("unknown field of " + type.FullName());
            context.PopField();
            continue;
        }
        ReadFieldOf(*field, value, self, context);
    }
}

}  // namespace

void ValueCodec::Read(const ValueType& type, const Json& json, void* value, ReadContext& context)
{
    ReadValue(type, json, value, context);
}

void ValueCodec::Read(const ValueType& type, const FlatJson::Value& json, void* value, ReadContext& context)
{
    ReadValue(type, json, value, context);
}

void ValueCodec::ReadFields(const TypeInfo& type, const Json& fields, void* self, ReadContext& context)
{
    ReadFieldsOf(type, fields, self, context);
}

void ValueCodec::ReadFields(const TypeInfo& type, const FlatJson::Value& fields, void* self,
                            ReadContext& context)
{
    ReadFieldsOf(type, fields, self, context);
}

void ValueCodec::ReadField(const FieldView& field, const Json& json, void* self, ReadContext& context)
{
    ReadFieldOf(field, json, self, context);
}

void ValueCodec::ReadField(const FieldView& field, const FlatJson::Value& json, void* self,
                           ReadContext& context)
{
    ReadFieldOf(field, json, self, context);
}

// Emits one JSON value for each kind, null included, since the caller may already have written its
// key. A reference that cannot be stored becomes null with a warning rather than stopping the
// file.
void ValueCodec::Write(const ValueType& type, const void* value, JsonWriter& out, WriteContext& context)
{
    switch (type.kind)
    {
        case FieldKind::Bool:
            return out.Bool(*static_cast<const bool*>(value));
        case FieldKind::Int32:
            return out.Int(*static_cast<const int32_t*>(value));
        case FieldKind::Int64:
            return out.Int(*static_cast<const int64_t*>(value));
        case FieldKind::Float:
            return out.Float(*static_cast<const float*>(value));
        case FieldKind::Double:
            return out.Double(*static_cast<const double*>(value));
        case FieldKind::String:
            return out.String(*static_cast<const std::string*>(value));
        case FieldKind::Enum:
        {
            const int64_t v = type.getEnum(value);
            const EnumInfo* info = type.Enum();
            if (!info)
                return out.Int(v);
            // ToText gives digits for a value without a name, say "7". An enum name cannot start
            // with a digit or a minus sign, so the first character tells the two apart.
            const std::string text = info->ToText(v);
            // Undefined values stay numbers, which read back as themselves.
            if (!text.empty() && (text.front() == '-' || (text.front() >= '0' && text.front() <= '9')))
                return out.Int(v);
            return out.String(text);
        }
        case FieldKind::Vector2:
            return WriteFloats(out, &static_cast<const Vector2*>(value)->x, 2);
        case FieldKind::Vector3:
            return WriteFloats(out, &static_cast<const Vector3*>(value)->x, 3);
        case FieldKind::Vector4:
            return WriteFloats(out, &static_cast<const Vector4*>(value)->x, 4);
        case FieldKind::Quaternion:
            return WriteFloats(out, &static_cast<const Quaternion*>(value)->x, 4);
        case FieldKind::Color:
            return WriteFloats(out, &static_cast<const Color*>(value)->r, 4);
        case FieldKind::Curve:
        {
            const auto& keys = static_cast<const AnimationCurve*>(value)->Keys();
            out.BeginArray(keys.empty());
            for (const Keyframe& k : keys)
            {
                const float f[4] = {k.time, k.value, k.inTangent, k.outTangent};
                WriteFloats(out, f, 4);
            }
            out.EndArray();
            return;
        }
        case FieldKind::ObjectRef:
        {
            auto* object = dynamic_cast<GameObject*>(type.getObject(value));
            if (!object)
                return out.Null();
            std::optional<std::string> path = context.PathOf(*object);
            if (!path)
            {
                context.Warning("reference to \"" + object->Name() + "\" outside the file is saved as null");
                return out.Null();
            }
            return out.String(*path);
        }
        case FieldKind::ComponentRef:
        {
            auto* component = dynamic_cast<Component*>(type.getObject(value));
            if (!component)
                return out.Null();
            const TypeInfo* componentType = TypeRegistry::Of(*component);
            std::optional<std::string> path = context.PathOf(component->GetGameObject());
            if (!path || !componentType)
            {
                context.Warning(std::string(!path ? "reference to a component outside the file"
                                                  : "reference to a component of an unregistered type") +
                                " is saved as null");
                return out.Null();
            }
            out.BeginObject();
            out.Key("object");
            out.String(*path);
            out.Key("component");
            out.String(componentType->FullName());
            // Index 0 is left out, and a third component of the same type gets "index": 2. The
            // count has to agree with FindComponent, or the reference would come back to another
            // component.
            if (const int index = ObjectPaths::IndexAmongSameType(*component); index > 0)
            {
                out.Key("index");
                out.Int(index);
            }
            out.EndObject();
            return;
        }
        case FieldKind::AssetRef:
        {
            std::shared_ptr<Asset> asset = type.getAsset(value);
            if (!asset)
                return out.Null();
            // An asset is stored by its path, and ReadAssetRef loads by it; one without a path
            // could not be found again.
            if (asset->Path().empty())
            {
                context.Warning("reference to an asset made in code (\"" + asset->Name() +
                                "\") is saved as null");
                return out.Null();
            }
            return out.String(asset->Path());
        }
        case FieldKind::Mesh:
        {
            const MeshPtr& mesh = *static_cast<const MeshPtr*>(value);
            if (!mesh)
                return out.Null();
            // A mesh shared by several fields is written in full once; later fields name that
            // first place, and reading makes them share again. So fields have to be written in the
            // order they will be read.
            if (const std::string* first = context.FirstPlaceOf(mesh))
            {
                out.BeginObject();
                out.Key(kMeshRef);
                out.String(*first);
                return out.EndObject();
            }
            return WriteMesh(*mesh, out);
        }
        case FieldKind::List:
        {
            const size_t n = type.size(value);
            out.BeginArray(n == 0 || type.element->IsScalar());
            for (size_t i = 0; i < n; ++i)
            {
                // The index is part of the location, which warnings and mesh places use, so it
                // must be there while the element is written.
                context.PushIndex(i);
                Write(*type.element, type.at(const_cast<void*>(value), i), out, context);
                context.PopField();
            }
            out.EndArray();
            return;
        }
        case FieldKind::Record:
        {
            const TypeInfo* record = type.Target();
            if (!record)
            {
                context.Warning("record type " + type.Name() + " is not registered; saved as null");
                return out.Null();
            }
            return WriteFields(*record, value, out, context);
        }
        case FieldKind::Event:
            return WriteEvent(type, value, out, context);
    }
}

void ValueCodec::WriteField(const FieldView& field, const void* self, JsonWriter& out, WriteContext& context)
{
    const void* owner = field.Adjust(self);
    const FieldInfo& info = field.Field();
    context.PushField(info.Name());
    if (const void* address = info.Address(owner))
        Write(info.Type(), address, out, context);
    else
    {
        Temporary temp(info.Type());
        info.GetValue(owner, temp.value);
        Write(info.Type(), temp.value, out, context);
    }
    context.PopField();
}

std::string ValueCodec::FieldText(const FieldView& field, const void* self, WriteContext& context)
{
    // Uses a writer of its own but the caller's context: locations, warnings and mesh lookups go
    // through that one.
    JsonWriter out;
    WriteField(field, self, out, context);
    return out.TakeText();
}

void ValueCodec::WriteFields(const TypeInfo& type, const void* self, JsonWriter& out, WriteContext& context)
{
    out.BeginObject();
    for (const FieldView& field : type.Fields())
    {
        // Must match ReadFieldsOf, which reports a static field as unknown.
        if (field.Field().IsStatic())
            continue;
        out.Key(field.Field().Name());
        WriteField(field, self, out, context);
    }
    out.EndObject();
}

// Both objects must be of this type. References are copied as they stand and still point where the
// source's do until RemapFields redirects them. Properties go through getter and setter, so a
// setter's side effects happen on the destination.
void ValueCodec::CopyFields(const TypeInfo& type, const void* source, void* destination)
{
    for (const FieldView& field : type.Fields())
    {
        const FieldInfo& info = field.Field();
        if (info.IsStatic())
            continue;
        const void* from = field.Adjust(source);
        void* to = field.Adjust(destination);
        if (void* address = info.Address(to))
            info.Type().copy(address, info.Address(from));
        else
        {
            Temporary temp(info.Type());
            info.GetValue(from, temp.value);
            info.SetValue(to, temp.value);
        }
    }
}

void ValueCodec::Remap(const ValueType& type, void* value, const ReferenceMap& map)
{
    switch (type.kind)
    {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
        {
            // Looked up by id. A target that is not in the map, such as an object that was not
            // copied along, keeps its reference unchanged.
            auto it = map.find(type.getId(value));
            if (it != map.end())
                type.setObject(value, it->second);
            return;
        }
        case FieldKind::List:
            // mayReference spares a walk over long lists of numbers, which hold nothing to
            // redirect. RemapFields applies the same test per field.
            if (type.element->mayReference)
                for (size_t i = 0, n = type.size(value); i < n; ++i)
                    Remap(*type.element, type.at(value, i), map);
            return;
        case FieldKind::Record:
            if (const TypeInfo* record = type.Target())
                RemapFields(*record, value, map);
            return;
        case FieldKind::Event:
            for (WiredCall& call : *type.wired(value))
                WiredCallBinder::Remap(call, map);
            return;
        default:
            return;
    }
}

void ValueCodec::RemapFields(const TypeInfo& type, void* self, const ReferenceMap& map)
{
    for (const FieldView& field : type.Fields())
    {
        const FieldInfo& info = field.Field();
        if (info.IsStatic() || !info.Type().mayReference)
            continue;
        void* owner = field.Adjust(self);
        if (void* address = info.Address(owner))
            Remap(info.Type(), address, map);
        else
        {
            Temporary temp(info.Type());
            info.GetValue(owner, temp.value);
            Remap(info.Type(), temp.value, map);
            // Set back whether or not a reference in it changed, so the setter runs for each
            // property that may hold one.
            info.SetValue(owner, temp.value);
        }
    }
}

namespace
{
// Sets asset references to null through lists and records, calling back into ResetAssetReferences
// for nested records. Other kinds, object references and meshes among them, are left alone.
void ResetAssets(const ValueType& type, void* value)
{
    switch (type.kind)
    {
        case FieldKind::AssetRef:
            type.setAsset(value, nullptr);
            return;
        case FieldKind::List:
            for (size_t i = 0, n = type.size(value); i < n; ++i)
                ResetAssets(*type.element, type.at(value, i));
            return;
        case FieldKind::Record:
            if (const TypeInfo* record = type.Target())
                ValueCodec::ResetAssetReferences(*record, value);
            return;
        default:
            return;
    }
}
}  // namespace

void ValueCodec::ResetAssetReferences(const TypeInfo& type, void* self)
{
    // Works in place and so passes over fields without an address: no getter or setter is called.
    for (const FieldView& field : type.Fields())
        if (void* address = field.Address(self))
            ResetAssets(field.Field().Type(), address);
}

// Unlike Write, gives a string bare, with no quotes, and an enum's text even where it is a number.
// Lists, vectors, references and the other kinds come as JSON.
std::string ValueCodec::ToText(const ValueType& type, const void* value)
{
    switch (type.kind)
    {
        case FieldKind::Bool:
            // As the platform's own texts spell them, which the settings parsers accept.
            return *static_cast<const bool*>(value) ? "True" : "False";
        case FieldKind::Int32:
            return std::to_string(*static_cast<const int32_t*>(value));
        case FieldKind::Int64:
            return std::to_string(*static_cast<const int64_t*>(value));
        case FieldKind::Float:
            return NumberText::ToShortestString(*static_cast<const float*>(value));
        case FieldKind::Double:
            return NumberText::ToShortestString(*static_cast<const double*>(value));
        case FieldKind::String:
            return *static_cast<const std::string*>(value);
        case FieldKind::Enum:
        {
            const int64_t v = type.getEnum(value);
            const EnumInfo* info = type.Enum();
            return info ? info->ToText(v) : std::to_string(v);
        }
        default:
        {
            NoPathContext context;
            JsonWriter out;
            Write(type, value, out, context);
            std::string text = out.TakeText();
            // The writer may end its text with a newline, which does not belong to a single value.
            if (!text.empty() && text.back() == '\n')
                text.pop_back();
            return text;
        }
    }
}

std::string ValueCodec::FieldToText(const FieldInfo& field, const void* self)
{
    const ValueType& type = field.Type();
    // `self` goes to the field as it is, without the Adjust step that a FieldView offers, so it
    // must already point to the object as this FieldInfo expects it.
    if (const void* address = field.Address(self))
        return ToText(type, address);
    // A property has no address: read it into a temporary value of its type.
    std::unique_ptr<void, std::function<void(void*)>> temp(type.construct(),
                                                           [&type](void* v) { type.destroy(v); });
    field.GetValue(self, temp.get());
    return ToText(type, temp.get());
}

}  // namespace engine
