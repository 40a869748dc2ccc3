// Object: the base of every scene object and component; owns the identity that Ref<T> points at.
#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine
{

class Object
{
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }

    // True from the Destroy call on; the object's memory goes at the end of the frame (play mode).
    bool IsPendingDestroy() const { return pendingDestroy_; }

    // Destroys a scene object (with its children) or a single component. Play mode: OnDisable runs for
    // every enabled component of the tree (the object's own components, then its children, pre-order),
    // then OnDestroy in the same order; handles read empty once Destroy returns; the object stays in its
    // parent's child list (IsPendingDestroy) and its memory goes at the end of the frame. Edit mode: all
    // of it at once. A transform cannot be destroyed on its own.
    static void Destroy(Object* object);
    // Destroys after a delay in scaled seconds (cancelled if the object dies first).
    static void Destroy(Object* object, float delaySeconds);

protected:
    virtual void DestroyNow() = 0;  // runs the logical destruction
    friend class Runtime;
    friend class Lifecycle;
    bool pendingDestroy_ = false;

private:
    ObjectId id_;
};

// "null" when missing, the object's name otherwise; for log lines.
std::string NameOrNull(const Object* object);

}  // namespace engine
