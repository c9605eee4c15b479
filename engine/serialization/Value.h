#pragma once
// One decoded value: a primitive, a null, or a reference to an object of the graph.
#include "engine/serialization/Format.h"

#include <cstdint>
#include <string_view>

namespace engine::nrbf {

struct Value {
    enum class Kind : uint8_t { Null, Primitive, Reference };

    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::None; // for Primitive
    union {
        bool boolean;
        int64_t integer;          // SByte, Int16, Int32, Int64, TimeSpan, DateTime (raw 64 bits)
        uint64_t unsignedInteger; // Byte, UInt16, UInt32, UInt64, Char (code point)
        float single;
        double real;
        int32_t id; // for Reference
    };
    // Text of a Decimal, or the UTF-8 bytes of a Char; points into the graph's bytes.
    std::string_view text;

    Value() : integer(0) {}

    static Value Null() { return Value{}; }
    static Value Reference(int32_t objectId) {
        Value v;
        v.kind = Kind::Reference;
        v.id = objectId;
        return v;
    }

    bool IsNull() const { return kind == Kind::Null; }
    bool IsReference() const { return kind == Kind::Reference; }
    bool Is(PrimitiveType t) const { return kind == Kind::Primitive && type == t; }
};

} // namespace engine::nrbf
