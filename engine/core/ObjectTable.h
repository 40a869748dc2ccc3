// ObjectTable: the slots behind Ref<T>; a slot goes dead at the logical destroy and is reused once freed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace engine
{

// Main thread only, like every object.
class ObjectTable
{
public:
    // Inline: every handle read goes through it, and a call per read showed in frame and teardown costs.
    static ObjectTable& Instance()
    {
        static ObjectTable table;
        return table;
    }

    ObjectId Allocate(Object* object);
    void Kill(ObjectId id);     // handles read empty from now on; the memory is still there
    void Release(ObjectId id);  // the memory is gone: the slot may be reused under a new generation

    Object* Live(ObjectId id) const
    {
        if (id.index == 0 || id.index >= slots_.size())
            return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation && slot.alive ? slot.object : nullptr;
    }
    // The object while its memory exists, also after the logical destroy.
    Object* Stored(ObjectId id) const
    {
        if (id.index == 0 || id.index >= slots_.size())
            return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    size_t LiveCount() const { return liveCount_; }
    size_t StoredCount() const { return storedCount_; }

private:
    struct Slot
    {
        Object* object = nullptr;
        uint32_t generation = 1;
        bool alive = false;
    };
    std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 is never used
    std::vector<uint32_t> free_;
    size_t liveCount_ = 0;
    size_t storedCount_ = 0;
};

}  // namespace engine
