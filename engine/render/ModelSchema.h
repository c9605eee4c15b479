#pragma once
// The shape of a glTF file's JSON, checked before the glTF reader converts it:
// nesting no deeper than a model needs (the reader's conversion recurses), a
// bounded number of values, every member the loader reads of the kind glTF
// says (whole numbers that are indices, finite numbers, lists of a length),
// every buffer view inside its buffer, and no extension required that the
// loader does not have. A fault is a ModelSchemaError naming the member: "meshes[0].primitives:
// expected a list".
#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace engine {

class ModelSchemaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ModelSchemaLimits {
    std::size_t maxDepth = 32;        // nested lists and objects
    std::size_t maxValues = 1u << 20; // values of any kind, all told
    std::size_t maxEntries = 10000;   // nodes, meshes, accessors, ... each
};

// What the check found that the reader must be ready for.
struct ModelSchemaSummary {
    // The bytes that data: URIs of buffers and images decode to, at most: the
    // glTF reader decodes them all before anything else, so a budget must be
    // spent on them first.
    std::size_t inlineBytes = 0;
};

// Throws ModelSchemaError.
ModelSchemaSummary CheckModelSchema(std::string_view json, const ModelSchemaLimits& limits = {});

} // namespace engine
