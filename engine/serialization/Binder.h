#pragma once
// Turns a decoded Graph back into records (see Record.h): each class object
// becomes one record, found by member name, so an object referred to twice
// becomes one shared record again. A value of the wrong kind, a missing
// member or an object of another class raises DecodeError with the byte
// offset of the object's record.
//
// The templates are defined in Serialization.h; include that.
#include "engine/serialization/DecodeError.h"
#include "engine/serialization/Graph.h"
#include "engine/serialization/Record.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::nrbf {

class Binder {
public:
    explicit Binder(const Graph& graph) : graph_(graph) {}

    // The root as an R; none for a null root.
    template <Record R> std::shared_ptr<R> Root();
    // Object `id` as an R; `where` is the referring object, for messages.
    template <Record R> std::shared_ptr<R> Get(int32_t id, const Object& where);

    const Graph& GetGraph() const { return graph_; }
    // The object a reference value names (the decoder has checked that it exists).
    const Object& Target(const Value& value) const { return *graph_.Find(value.id); }

    // Where a field is being read, for messages.
    struct Site {
        const Object& object;
        std::string_view className;
        std::string_view member;
    };
    [[noreturn]] static void Fail(const Site& site, const std::string& what);

private:
    template <Record R> void Fill(R& record, const Object& object);
    // Throws NewerFormatError for a member of the object that R has no field for.
    template <Record R> void RefuseUnknownMembers(const Object& object, const ClassInfo& info);

    struct Made {
        int32_t id;
        const void* typeTag;
        std::shared_ptr<void> record;
    };

    // Whether a class's members are exactly R's fields in order, found once per class.
    struct ClassMatch {
        const void* typeTag = nullptr;
        bool inOrder = false;
    };
    template <Record R> bool MembersInFieldOrder(uint32_t classIndex, const ClassInfo& info);

    const Graph& graph_;
    std::vector<Made> made_;
    std::vector<ClassMatch> classMatch_;
    int depth_ = 0;
};

} // namespace engine::nrbf
