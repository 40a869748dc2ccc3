/*
 * Places objects in a tree and answers for their local and world poses. Local position, rotation
 * and scale are what is stored; world matrices are caches rebuilt on demand from the parent's, and
 * a pose change ends in MarkDirty, which invalidates the subtree. Unlink and Link together move a
 * transform between child lists and a scene's root list, and SetParent and SetSiblingIndex are
 * built on that pair. The caches fill inside const methods, so reading a world pose may write to
 * this transform and its ancestors.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

namespace engine
{

namespace
{
// Shared by all transforms, so each change gets a number higher than any before it, and an
// unchanged LatestVersion means that no transform was marked since.
uint64_t versionCounter = 1;

Vector3 DivideScale(const Vector3& world, const Vector3& parent, const Vector3& fallback)
{
    // A zero parent scale cannot be undone: that axis keeps its local value.
    auto axis = [](float w, float p, float f)
    {
        return p == 0.0f ? f : w / p;
    };
    return {axis(world.x, parent.x, fallback.x), axis(world.y, parent.y, fallback.y),
            axis(world.z, parent.z, fallback.z)};
}
}  // namespace

Transform::Transform() = default;

// Relies on one rule: below a dirty transform everything is dirty. It holds because a world matrix
// is made clean only after its parent's, so the walk can stop at dirty children. The version rises
// even when the transform was dirty already, as Version has to show each change.
void Transform::MarkDirty()
{
    version_ = ++versionCounter;
    if (worldDirty_)
        return;  // a dirty transform's descendants are dirty already
    worldDirty_ = true;
    if (children_.empty())
        return;
    std::vector<Transform*> stack{this};
    while (!stack.empty())
    {
        Transform* t = stack.back();
        stack.pop_back();
        t->worldDirty_ = true;
        for (Transform* child : t->children_)
            if (!child->worldDirty_)
                stack.push_back(child);
    }
}

uint64_t Transform::LatestVersion()
{
    return versionCounter;
}

// MarkDirty raises the changed transform's number but not its descendants', so the ancestors are
// searched: own 5 under a parent at 9 gives 9. Link takes a new number too, so the result cannot
// fall when the old parent was the newer one.
uint64_t Transform::Version() const
{
    uint64_t version = version_;
    for (const Transform* t = parent_; t; t = t->parent_)
        version = std::max(version, t->version_);
    return version;
}

void Transform::SetLocalPosition(const Vector3& p)
{
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q)
{
    localRotation_ = q;
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s)
{
    localScale_ = s;
    MarkDirty();
}
Vector3 Transform::LocalEulerAngles() const
{
    return localRotation_.EulerAngles();
}
void Transform::SetLocalEulerAngles(const Vector3& degrees)
{
    SetLocalRotation(Quaternion::Euler(degrees));
}

const Matrix4x4& Transform::LocalToWorldMatrix() const
{
    if (worldDirty_)
    {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        // The recursion cleans the ancestors first, which keeps the rule MarkDirty depends on.
        localToWorld_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
        worldDirty_ = false;
        inverseDirty_ = true;
    }
    return localToWorld_;
}
Matrix4x4 Transform::WorldToLocalMatrix() const
{
    // Comes before the inverseDirty_ test because a rebuild in this call is what sets that flag.
    const Matrix4x4& localToWorld = LocalToWorldMatrix();
    if (inverseDirty_)  // also true until the first inverse is made
    {
        if (!worldToLocal_)
            worldToLocal_ = std::make_unique<Matrix4x4>();
        *worldToLocal_ = localToWorld.Inverse();
        inverseDirty_ = false;
    }
    return *worldToLocal_;
}

Vector3 Transform::Position() const
{
    if (!worldDirty_)
    {
        const Matrix4x4& m = LocalToWorldMatrix();
        return {m(0, 3), m(1, 3), m(2, 3)};
    }
    // The world matrix's last column without making the matrix: the same sums in the same order (the
    // local matrix's last column is the local position over 1), and most moved objects are asked for their
    // position only.
    return parent_ ? parent_->LocalToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}
void Transform::SetPosition(const Vector3& p)
{
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
// Built from the local rotations, the parent's on the left, so scale plays no part. It is not
// cached and costs one product per ancestor.
Quaternion Transform::Rotation() const
{
    Quaternion q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_)
        q = t->localRotation_ * q;
    return q;
}
void Transform::SetRotation(const Quaternion& q)
{
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * q : q);
}
Vector3 Transform::EulerAngles() const
{
    return Rotation().EulerAngles();
}
void Transform::SetEulerAngles(const Vector3& degrees)
{
    SetRotation(Quaternion::Euler(degrees));
}
Vector3 Transform::LossyScale() const
{
    // The scale part of the world matrix once the world rotation is taken out; exact without skew. Only
    // the diagonal of Rotate(inverse world rotation) * world matrix is made, each entry with the product's
    // four terms in its order: the inverse rotation's columns are its turned axes, its last column zero.
    const Quaternion inverse = Quaternion::Inverse(Rotation());
    const Vector3 right = inverse * Vector3::Right();
    const Vector3 up = inverse * Vector3::Up();
    const Vector3 forward = inverse * Vector3::Forward();
    const Matrix4x4& m = LocalToWorldMatrix();
    const auto diagonal = [&m](int i, float r, float u, float f)
    {
        return r * m(0, i) + u * m(1, i) + f * m(2, i) + 0.0f * m(3, i);
    };
    return {diagonal(0, right.x, up.x, forward.x), diagonal(1, right.y, up.y, forward.y),
            diagonal(2, right.z, up.z, forward.z)};
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q)
{
    if (parent_)
    {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = Quaternion::Inverse(parent_->Rotation()) * q;
    }
    else
    {
        localPosition_ = p;
        localRotation_ = q;
    }
    MarkDirty();
}

Vector3 Transform::Forward() const
{
    return Rotation() * Vector3::Forward();
}
Vector3 Transform::Right() const
{
    return Rotation() * Vector3::Right();
}
Vector3 Transform::Up() const
{
    return Rotation() * Vector3::Up();
}
void Transform::SetForward(const Vector3& forward)
{
    SetRotation(Quaternion::LookRotation(forward));
}

Vector3 Transform::TransformPoint(const Vector3& p) const
{
    return LocalToWorldMatrix().MultiplyPoint3x4(p);
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const
{
    return WorldToLocalMatrix().MultiplyPoint3x4(p);
}
// Turns without scaling or moving. On an unrotated root with scale 2, (1, 0, 0) stays as it is
// here, while TransformVector gives (2, 0, 0) and TransformPoint also adds the position.
Vector3 Transform::TransformDirection(const Vector3& d) const
{
    return Rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const
{
    return Quaternion::Inverse(Rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const
{
    return LocalToWorldMatrix().MultiplyVector(v);
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const
{
    return WorldToLocalMatrix().MultiplyVector(v);
}

void Transform::Translate(const Vector3& delta, bool worldSpace)
{
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}
// Multiplying on the left turns about the world axes, on the right about the transform's own.
void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace)
{
    const Quaternion q = Quaternion::Euler(eulerDegrees);
    if (worldSpace)
        SetRotation(q * Rotation());
    else
        SetLocalRotation(localRotation_ * q);
}
void Transform::Rotate(const Vector3& axis, float degrees, bool worldSpace)
{
    const Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (worldSpace)
        SetRotation(q * Rotation());
    else
        SetLocalRotation(localRotation_ * q);
}
// Turns the offset from the point: at (3, 0, 0), with 180 degrees about the Y axis through (1, 0,
// 0), the offset (2, 0, 0) becomes (-2, 0, 0) and the transform lands on (-1, 0, 0). Its rotation
// turns by the same amount.
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees)
{
    const Quaternion q = Quaternion::AngleAxis(degrees, axis);
    SetPositionAndRotation(point + q * (Position() - point), q * Rotation());
}
void Transform::LookAt(const Vector3& target, const Vector3& up)
{
    const Vector3 direction = target - Position();
    if (direction.SqrMagnitude() == 0.0f)
        return;  // no direction to face: keep the rotation
    SetRotation(Quaternion::LookRotation(direction, up));
}

// Leaves the transform in no list until Link follows. The object's scene_ is kept, so a child then
// linked to no parent becomes a root of the scene it was in.
void Transform::Unlink()
{
    GameObject::MarkStructureChanged();
    if (parent_)
    {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
    else if (Scene* scene = gameObject_->scene_)
    {
        auto& roots = scene->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), gameObject_), roots.end());
    }
}

// Expects Unlink to have run, or the transform would stand in two lists. An index below 0 or past
// the end appends.
void Transform::Link(Transform* parent, int index)
{
    GameObject::MarkStructureChanged();
    if (parent)
    {
        parent_ = parent;
        auto& siblings = parent->children_;
        const auto at = index < 0 || index >= static_cast<int>(siblings.size()) ? siblings.end()
                                                                                : siblings.begin() + index;
        siblings.insert(at, this);
        // Children share their parent's scene, so crossing into another one takes the whole
        // subtree along.
        if (gameObject_->scene_ != parent->gameObject_->scene_)
            MoveToScene(parent->gameObject_->scene_);
    }
    else if (Scene* scene = gameObject_->scene_)
    {
        auto& roots = scene->roots_;
        const auto at =
            index < 0 || index >= static_cast<int>(roots.size()) ? roots.end() : roots.begin() + index;
        roots.insert(at, gameObject_);
    }
    MarkDirty();
}

void Transform::MoveToScene(Scene* scene)
{
    GameObject::MarkStructureChanged();
    gameObject_->scene_ = scene;
    for (Transform* child : children_)
        child->MoveToScene(scene);
}

void Transform::SetParent(Transform* parent, bool keepWorld)
{
    if (parent == parent_)
        return;
    // IsChildOf also holds for the transform itself, so becoming its own parent is refused here
    // too; either case would make a cycle that the walks up parent_ never leave.
    if (parent && parent->IsChildOf(*this))
    {
        Log::Error("SetParent: '" + gameObject_->Name() + "' cannot become a child of '" +
                   parent->gameObject_->Name() + "', which is inside it; nothing changed");
        return;
    }
    // Read before Unlink, since all of these depend on the old parent.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    const bool wasActive = gameObject_->ActiveInHierarchy();

    Unlink();
    Link(parent, -1);
    // Under an unrotated parent at (10, 0, 0) with scale 2, a child at world (14, 0, 0) with scale
    // 1 gets local position (2, 0, 0) and scale 0.5. Without keepWorld the local values stay and
    // the world pose changes.
    if (keepWorld)
    {
        if (parent)
        {
            localPosition_ = parent->InverseTransformPoint(worldPosition);
            localRotation_ = Quaternion::Inverse(parent->Rotation()) * worldRotation;
            localScale_ = DivideScale(worldScale, parent->LossyScale(), localScale_);
        }
        else
        {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
        MarkDirty();
    }

    // Runs last, so callbacks find the final parent and pose. A new parent can switch an object on
    // or off without its own flag changing; one awaiting destruction is left out.
    const bool isActive = gameObject_->ActiveInHierarchy();
    if (wasActive != isActive && !gameObject_->IsPendingDestroy())
    {
        if (isActive)
            Lifecycle::ActivateTree(*gameObject_);
        else
            Lifecycle::DeactivateTree(*gameObject_);
    }
}

Transform* Transform::Root()
{
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= ChildCount())
    {
        Log::Error("GetChild: '" + gameObject_->Name() + "' has no child " + std::to_string(index) +
                   " (it has " + std::to_string(ChildCount()) + ")");
        return nullptr;
    }
    return children_[index];
}

// Looks among direct children, one path part at a time, and takes the first match without going
// back: if only the second of two children named "arm" holds "hand", "arm/hand" gives nullptr.
// Empty parts are skipped, so "a//b" equals "a/b", and an empty path gives nullptr rather than
// this transform.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* at = this;
    while (!path.empty())
    {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty())
            continue;
        const Transform* next = nullptr;
        for (const Transform* child : at->children_)
            if (child->gameObject_->Name() == name)
            {
                next = child;
                break;
            }
        if (!next)
            return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::SiblingIndex() const
{
    if (parent_)
    {
        const auto& siblings = parent_->children_;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    if (const Scene* scene = gameObject_->scene_)
    {
        const auto& roots = scene->roots_;
        return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject_) - roots.begin());
    }
    return 0;
}

// The index is the position after the move. With A, B, C, D, moving A to 2 first leaves B, C, D
// and then inserts at 2, giving B, C, A, D.
void Transform::SetSiblingIndex(int index)
{
    const int count = parent_
                          ? parent_->ChildCount()
                          : (gameObject_->scene_ ? static_cast<int>(gameObject_->scene_->roots_.size()) : 1);
    index = std::clamp(index, 0, count - 1);
    Transform* parent = parent_;
    Unlink();
    Link(parent, index);
}

void Transform::SetAsLastSibling()
{
    // A number far past the end will do, as SetSiblingIndex clamps it to the last place.
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other)
            return true;
    return false;
}

void Transform::OnDestroy()
{
    // Nothing to undo here: the object stays in its parent's child list until its memory goes.
}

}  // namespace engine
