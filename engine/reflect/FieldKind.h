// FieldKind: what a registered value is, so that loaders, savers and tools can treat it without its C++ type.
#pragma once

namespace engine
{

enum class FieldKind
{
    Bool,
    Int32,
    Int64,
    Float,
    Double,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Curve,         // AnimationCurve
    ObjectRef,     // Ref<GameObject>
    ComponentRef,  // Ref<Component subclass>
    AssetRef,      // std::shared_ptr<Asset subclass>, stored as the asset's content path
    Mesh,          // MeshPtr, stored inline at its first field in a file; later fields name that one
    List,          // std::vector<element>
    Record,        // a registered plain struct, stored field by field
    Event,         // WiredEvent<...>: the scene-wired calls
};

}  // namespace engine
