// Transform: position, rotation and scale of a scene object relative to its parent, and the hierarchy.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine
{

class Scene;

class Transform final : public Component
{
public:
    Transform();
    bool PlacesObject() const override { return true; }

    // Local values (relative to the parent).
    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 LocalEulerAngles() const;  // degrees in [0, 360); applied Z, then X, then Y
    void SetLocalEulerAngles(const Vector3& degrees);

    // World values.
    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const;  // degrees in [0, 360)
    void SetEulerAngles(const Vector3& degrees);
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    void SetForward(const Vector3& forward);

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;  // rotation only
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;  // rotation and scale
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void Rotate(const Vector3& axis, float degrees, bool worldSpace = false);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& target, const Vector3& up = Vector3::Up());

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    // Keeps the world pose by default (scale as far as a scale can express it); keepWorld = false keeps
    // the local values. A parent inside this subtree is refused with an error.
    void SetParent(Transform* parent, bool keepWorld = true);
    Transform* Root();
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    // A descendant by name or "a/b/c" path (inactive ones too); nullptr when missing.
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;  // same object or a descendant

    // Bumped on every change of this transform or an ancestor; lets caches (physics, render) skip work.
    uint64_t Version() const;
    // The newest version of any transform: unchanged means no transform anywhere moved since it was read.
    static uint64_t LatestVersion();

protected:
    void OnDestroy() override;

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class SceneManager;
    friend class ObjectTreeCopier;
    void MarkDirty();
    void Unlink();                            // out of the parent's child list or the scene's roots
    void Link(Transform* parent, int index);  // into a child list or the scene's roots (-1: at the end)
    void MoveToScene(Scene* scene);           // this subtree now belongs to scene

    Vector3 localPosition_ = Vector3::Zero();
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 localToWorld_;
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;  // worldToLocal_ was not inverted from the current localToWorld_
    // Kept once asked for: a parent is asked again for every world position set on one of its children.
    mutable std::unique_ptr<Matrix4x4> worldToLocal_;
    uint64_t version_ = 1;
};

}  // namespace engine
