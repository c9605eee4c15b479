/*
 * Backs the codec templates with the error wording and array checks they share while decoding.
 * Describe names what a value really is, for the "is ..., expected ..." messages.
 */
#include "engine/serialization/Serialization.h"

namespace engine::nrbf::detail {

// Null and primitives return before Target is called, since they hold no id to resolve.
std::string Describe(const Binder& binder, const Value& value) {
    switch (value.kind) {
    case Value::Kind::Null:
        return "null";
    case Value::Kind::Primitive:
        return "of type " + std::string(PrimitiveTypeName(value.type));
    case Value::Kind::Reference:
        break;
    }
    const Object& target = binder.Target(value);
    switch (target.kind) {
    case Object::Kind::String:
        return "a string";
    case Object::Kind::Array:
        return "an array";
    case Object::Kind::Class:
        break;
    }
    return "an object of class '" + std::string(binder.GetGraph().ClassOf(target).name) + "'";
}

// Null fails here too, so callers deal with it first.
const Object& ArrayTarget(Binder& b, const Value& value, const Binder::Site& site) {
    if (!value.IsReference() || b.Target(value).kind != Object::Kind::Array)
        Binder::Fail(site, "is " + Describe(b, value) + ", expected an array");
    return b.Target(value);
}

// With 200 input bytes, a sparse array of 150 elements passes and one of 1000 fails.
void CheckArrayLength(const Binder& b, const Object& array, const Binder::Site& site) {
    if (array.sparse && uint64_t(array.length) > b.GetGraph().ByteCount())
        Binder::Fail(site, "is an array of " + std::to_string(array.length) +
                               " elements, more than the input could carry");
}

} // namespace engine::nrbf::detail
