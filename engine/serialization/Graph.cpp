/*
 * Lookups on a decoded graph, where a miss gives a null pointer, an empty span or view, -1 or an
 * empty Value, not an error. Find and the sparse branch of Element use binary search, so objects_
 * must be sorted by id and each sparse array's entries by index.
 */
#include "engine/serialization/Graph.h"

#include <algorithm>

namespace engine::nrbf {

const Object* Graph::Find(int32_t id) const {
    // Standard writers number objects densely, so the id usually gives the slot.
    if (!objects_.empty()) {
        const int64_t slot = int64_t(id) - objects_.front().id;
        // With ids 1, 3, 4, 5, id 4 gives slot 3, which holds 5; slot - 1 holds 4. The second
        // guess thus absorbs one skipped id.
        for (int64_t guess : {slot, slot - 1})
            if (guess >= 0 && guess < int64_t(objects_.size()) && objects_[size_t(guess)].id == id)
                return &objects_[size_t(guess)];
    }
    const auto it = std::lower_bound(objects_.begin(), objects_.end(), id,
                                     [](const Object& o, int32_t key) { return o.id < key; });
    return it != objects_.end() && it->id == id ? &*it : nullptr;
}

std::span<const Value> Graph::Values(const Object& object) const {
    // A sparse array's firstValue counts into sparse_, so a span over values_ would show unrelated
    // values.
    if (object.kind == Object::Kind::String || object.sparse) return {};
    return {values_.data() + object.firstValue, object.valueCount};
}

int Graph::MemberIndex(const ClassInfo& info, std::string_view name, int hint) const {
    const auto members = Members(info);
    // A right hint saves the scan; a wrong one costs only speed.
    if (hint >= 0 && size_t(hint) < members.size() && members[size_t(hint)].name == name)
        return hint;
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].name == name) return int(i);
    return -1;
}

Value Graph::Element(const Object& array, int64_t index) const {
    if (array.kind != Object::Kind::Array || index < 0 || index >= array.length) return {};
    if (!array.sparse) return values_[array.firstValue + size_t(index)];
    const auto begin = sparse_.begin() + array.firstValue;
    const auto end = begin + array.valueCount;
    const auto it = std::lower_bound(
        begin, end, index, [](const SparseEntry& e, int64_t key) { return e.index < key; });
    return it != end && it->index == index ? it->value : Value{};
}

std::string_view Graph::LibraryName(int32_t libraryId) const {
    for (const auto& library : libraries_)
        if (library.id == libraryId) return library.name;
    return {};
}

} // namespace engine::nrbf
