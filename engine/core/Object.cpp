/*
 * Gives each object a table id for as long as its memory exists, and filters destroy requests
 * before passing them on. The constructor allocates the id and the destructor releases it; in
 * between, Destroy goes to the virtual DestroyNow or, for a positive delay, to Lifecycle's delayed
 * list.
 */
#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/ObjectTable.h"

namespace engine
{

// The id can be looked up from here on, although derived constructors have yet to run.
Object::Object() : id_(ObjectTable::Instance().Allocate(this)) {}

Object::~Object()
{
    ObjectTable::Instance().Release(id_);
}

void Object::Destroy(Object* object)
{
    if (object && !object->pendingDestroy_)
        object->DestroyNow();
}

void Object::Destroy(Object* object, float delaySeconds)
{
    if (!object || object->pendingDestroy_)
        return;
    if (delaySeconds <= 0)
        Destroy(object);
    else
        Lifecycle::DestroyLater(*object, delaySeconds);
}

std::string NameOrNull(const Object* object)
{
    if (!object)
        return "null";
    if (auto* o = dynamic_cast<const GameObject*>(object))
        return o->Name();
    if (auto* c = dynamic_cast<const Component*>(object))
        return c->Name();
    return "null";
}

namespace detail
{
ObjectId IdOf(const Object* object)
{
    return object->Id();
}
}  // namespace detail

}  // namespace engine
