#pragma once
// A decoded MS-NRBF object graph: objects by id, each a class instance, a
// string or an array. The graph owns a copy of the bytes it was decoded from,
// so the names and texts it hands out stay valid for as long as the graph.
#include "engine/serialization/Value.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine::nrbf {

struct MemberInfo {
    std::string_view name;
    BinaryType type = BinaryType::Object;          // Object when the record carried no types
    PrimitiveType primitive = PrimitiveType::None; // for Primitive and PrimitiveArray
    std::string_view className;                    // for SystemClass and Class
    int32_t libraryId = 0;                         // for Class
};

struct ClassInfo {
    std::string_view name;
    int32_t libraryId = 0; // 0 for system classes
    bool hasTypes = false;
    uint32_t firstMember = 0;
    uint32_t memberCount = 0;
};

struct Object {
    enum class Kind : uint8_t { Class, String, Array };

    int32_t id = 0;
    Kind kind = Kind::Class;
    size_t offset = 0;       // byte offset of the record that defined it
    uint32_t classIndex = 0; // Class
    std::string_view text;   // String
    // Class: the member values; Array: the elements (see Graph::Element).
    uint32_t firstValue = 0;
    uint32_t valueCount = 0;
    // Array
    BinaryType elementType = BinaryType::Object;
    PrimitiveType elementPrimitive = PrimitiveType::None;
    std::string_view elementClass;
    int64_t length = 0;  // total number of elements over all dimensions
    bool sparse = false; // elements stored as (index, value) pairs, nulls left out
};

class Graph {
public:
    Graph() = default;
    Graph(Graph&&) = default;
    Graph& operator=(Graph&&) = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // Id of the root object; 0 when the root is null.
    int32_t RootId() const { return rootId_; }
    const Object* Root() const { return Find(rootId_); }
    const Object* Find(int32_t id) const;

    const ClassInfo& ClassOf(const Object& object) const { return classes_[object.classIndex]; }
    std::span<const MemberInfo> Members(const ClassInfo& info) const {
        return {members_.data() + info.firstMember, info.memberCount};
    }
    // Member values of a class object, in member order.
    std::span<const Value> Values(const Object& object) const;
    // Index of a member by name, or -1.
    int MemberIndex(const ClassInfo& info, std::string_view name, int hint = 0) const;
    // Element of an array (flattened, row-major for rectangular arrays); null outside it.
    Value Element(const Object& array, int64_t index) const;
    // Name of a library by id, empty when unknown.
    std::string_view LibraryName(int32_t libraryId) const;
    size_t ObjectCount() const { return objects_.size(); }
    size_t ByteCount() const { return bytes_.size(); }
    std::span<const Object> Objects() const { return objects_; }

private:
    friend class Decoder;

    struct SparseEntry {
        int64_t index;
        Value value;
    };
    struct Library {
        int32_t id;
        std::string_view name;
    };

    std::vector<uint8_t> bytes_;
    int32_t rootId_ = 0;
    std::vector<Object> objects_; // sorted by id once decoding is done
    std::vector<ClassInfo> classes_;
    std::vector<MemberInfo> members_;
    std::vector<Value> values_;
    std::vector<SparseEntry> sparse_;
    std::vector<Library> libraries_;
};

} // namespace engine::nrbf
