// ObjectTreeCopier: builds the copy of an object tree for GameObject::Instantiate through the
// IComponentCopier.
#pragma once

namespace engine
{

class GameObject;
class Transform;
struct Vector3;
struct Quaternion;

class ObjectTreeCopier
{
public:
    // The whole copy is built and its references remapped before any creation callback runs.
    // position and rotation, when given, are the copy's world pose.
    static GameObject* Copy(const GameObject& original, Transform* parent, bool keepWorldPose,
                            const Vector3* position, const Quaternion* rotation);

private:
    struct Context;
    static GameObject* CopyTree(const GameObject& original, Context& context);
};

}  // namespace engine
