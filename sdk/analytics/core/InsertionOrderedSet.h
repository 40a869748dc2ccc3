// InsertionOrderedSet: the adapter sets of the category services: insertion order, no duplicates.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace tarvel
{

template <class T>
class InsertionOrderedSet
{
public:
    // False when the item is empty or already held.
    bool Add(std::shared_ptr<T> item)
    {
        if (!item || Contains(item.get()))
            return false;
        items_.push_back(std::move(item));
        return true;
    }
    bool Contains(const T* item) const
    {
        return std::any_of(items_.begin(), items_.end(),
                           [item](const auto& held) { return held.get() == item; });
    }
    // A copy, so that a fan-out may run while an adapter is added.
    std::vector<std::shared_ptr<T>> Snapshot() const { return items_; }
    size_t Count() const { return items_.size(); }

private:
    std::vector<std::shared_ptr<T>> items_;
};

}  // namespace tarvel
