/*
 * Hands out ids made of a slot index and a generation, so an id kept after its object is gone
 * stops matching. Kill ends lookups through Live but keeps the pointer; Release clears it and
 * raises the generation before the index returns to the free list.
 */
#include "engine/core/ObjectTable.h"

#include "engine/base/Assert.h"

namespace engine
{

ObjectId ObjectTable::Allocate(Object* object)
{
    uint32_t index;
    if (!free_.empty())
    {
        index = free_.back();
        free_.pop_back();
        HS_ASSERT(index != 0 && index < slots_.size());
    }
    else
    {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    HS_ASSERT(!slot.alive && slot.object == nullptr);  // a free slot holds nothing
    slot.object = object;
    slot.alive = true;
    ++liveCount_;
    ++storedCount_;
    return {index, slot.generation};
}

void ObjectTable::Kill(ObjectId id)
{
    if (id.index == 0 || id.index >= slots_.size())
        return;
    Slot& slot = slots_[id.index];
    // A second Kill, or one with an old id, changes nothing, so liveCount_ drops once per object.
    if (slot.generation != id.generation || !slot.alive)
        return;
    HS_ASSERT(liveCount_ > 0);
    slot.alive = false;
    --liveCount_;
}

void ObjectTable::Release(ObjectId id)
{
    if (id.index == 0 || id.index >= slots_.size())
        return;
    Slot& slot = slots_[id.index];
    if (slot.generation != id.generation)
        return;
    HS_ASSERT(storedCount_ > 0 && (!slot.alive || liveCount_ > 0));
    // An object deleted without a Kill still counts as live, so both counts drop here.
    if (slot.alive)
        --liveCount_;
    slot.alive = false;
    slot.object = nullptr;
    // An id of {5, 1} stops matching once slot 5 moves to generation 2.
    ++slot.generation;
    --storedCount_;
    if (slot.generation == 0)  // after 2^32 reuses the slot retires rather than alias an old handle
        return;
    free_.push_back(id.index);
}

namespace detail
{
Object* LookupObject(ObjectId id)
{
    return ObjectTable::Instance().Live(id);
}
}  // namespace detail

}  // namespace engine
