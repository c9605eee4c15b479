/*
 * Turns glTF text away with a ModelSchemaError before a glTF reader sees it, and reports how many
 * bytes its inline data may decode to. The raw text is scanned first, then parsed. The resulting
 * tree is walked against constant tables that pair each known key with the kind of value it must
 * hold. Later steps lean on earlier ones: once the walk has passed, the checks on extensions,
 * buffer views and data URIs fetch numbers, texts and lists without testing their types again. The
 * path to a value is built up during the descent, so a fault can say where it lies.
 */
#include "engine/render/ModelSchema.h"

#include "engine/core/Log.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

namespace {

using nlohmann::json;

// An empty `where` stands for the file as a whole and leaves the message without a prefix. Because
// this never returns, callers go straight on to use the value they have just tested.
[[noreturn]] void Fault(const std::string& where, const std::string& what) {
    throw ModelSchemaError(where.empty() ? what : where + ": " + what);
}

// Nesting and the number of values, counted on the text itself, before a
// parser builds anything from it.
void CheckNesting(std::string_view text, const ModelSchemaLimits& limits) {
    // `depth` counts the brackets open now, `values` the openings and commas so far. A list of n
    // elements adds one opening and n - 1 commas, so [1,2,3] counts 3; an empty list still counts
    // 1.
    std::size_t depth = 0, values = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that the quote in \" does not end the string. A
            // backslash at the very end only moves `i` past the size, which ends the loop.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            // Brackets and commas inside a string are text and must not count.
            continue;
        }
        if (c == '"') inString = true;
        if (c == '[' || c == '{') {
            // With a limit of 32 the 32nd open bracket passes and the 33rd is refused.
            if (++depth > limits.maxDepth)
                Fault("", "is nested more than " + std::to_string(limits.maxDepth) + " deep");
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The test for depth > 0 keeps a stray closing bracket from wrapping the unsigned
            // count. Brackets that do not match are left to the parser to refuse.
            --depth;
        }
        if (c == ',' || c == '[' || c == '{') {
            if (++values > limits.maxValues)
                Fault("", "holds more than " + std::to_string(limits.maxValues) + " values");
        }
    }
}

// What a member must be. Unknown members, and the contents of "extras" and of
// extensions this reader does not know, are not checked: the reader ignores them.
enum class Kind { Index, Number, Bool, Text, Texts, Numbers, Indices, IndexMap, Object, Objects };

struct Shape;

// Table entries fill these fields by position, so one that gives a shape must also write the
// length before it, as 0.
struct Member {
    const char* key;
    Kind kind;
    std::size_t length = 0;       // Numbers: exactly this many, when not 0
    const Shape* shape = nullptr; // Object, Objects: what each holds
};

// The list does not own its entries: they live as long as the Shape they were written for, so a
// copy must not outlive the original.
struct Shape {
    std::initializer_list<Member> members;
};

// glTF's indices and sizes are whole numbers the reader keeps as int.
bool IsIndex(const json& v) {
    // Tested first because is_number_integer() is true for unsigned values as well. The parser
    // stores 5 as unsigned and -1 as signed.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= 0x7fffffffu;
    if (v.is_number_integer())
        return v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 0x7fffffff;
    // A number written with a fraction or an exponent, such as 1.0 or 1e3, is parsed as floating
    // point and refused here, even though it is whole.
    return false;
}

// Integers pass too; they are converted to double for the test.
bool IsFinite(const json& v) {
    return v.is_number() && std::isfinite(v.get<double>());
}

// Declared ahead because CheckObject and CheckValue call each other. How deep they go is set by
// the tables, none of which leads back to itself, and not by the file.
void CheckValue(const json& v, const Member& m, const std::string& where);

// Walks the table rather than the file, so a missing member passes, and a member that must be
// there needs its own check elsewhere. A member set to null counts as present and fails its kind.
void CheckObject(const json& v, const Shape& shape, const std::string& where) {
    if (!v.is_object()) Fault(where, "expected an object");
    for (const Member& m : shape.members)
        if (auto it = v.find(m.key); it != v.end())
            CheckValue(*it, m, where.empty() ? m.key : where + "." + m.key);
}

// A `length` of 0 accepts a list of any size, the empty one included. The elements are left to the
// caller.
void CheckList(const json& v, const std::string& where, std::size_t length) {
    if (!v.is_array()) Fault(where, "expected a list");
    if (length && v.size() != length)
        Fault(where, "expected " + std::to_string(length) + " numbers");
}

// `where` is already the full path of `v`; the list cases add the element's position, giving
// "nodes[3].scale[1]". A new Kind needs a case here, since a value that matches no case would pass
// unchecked.
void CheckValue(const json& v, const Member& m, const std::string& where) {
    switch (m.kind) {
    case Kind::Index:
        if (!IsIndex(v)) Fault(where, "expected a whole number from 0 to 2147483647");
        return;
    case Kind::Number:
        if (!IsFinite(v)) Fault(where, "expected a finite number");
        return;
    case Kind::Bool:
        if (!v.is_boolean()) Fault(where, "expected true or false");
        return;
    case Kind::Text:
        if (!v.is_string()) Fault(where, "expected a text");
        return;
    case Kind::Texts:
        CheckList(v, where, 0);
        for (std::size_t i = 0; i < v.size(); ++i)
            if (!v[i].is_string()) Fault(where + "[" + std::to_string(i) + "]", "expected a text");
        return;
    case Kind::Numbers:
        // The length is tested before the elements, so a matrix of 15 numbers is reported as a
        // whole.
        CheckList(v, where, m.length);
        for (std::size_t i = 0; i < v.size(); ++i)
            if (!IsFinite(v[i]))
                Fault(where + "[" + std::to_string(i) + "]", "expected a finite number");
        return;
    case Kind::Indices:
        CheckList(v, where, 0);
        for (std::size_t i = 0; i < v.size(); ++i)
            if (!IsIndex(v[i])) Fault(where + "[" + std::to_string(i) + "]", "expected an index");
        return;
    // For objects whose keys are free, as a primitive's attributes are: every value is checked,
    // whatever its name.
    case Kind::IndexMap:
        if (!v.is_object()) Fault(where, "expected an object");
        for (const auto& [key, value] : v.items())
            if (!IsIndex(value)) Fault(where + "." + key, "expected an index");
        return;
    case Kind::Object:
        // The shape is dereferenced without a test, so each Object or Objects entry in the tables
        // must name one.
        CheckObject(v, *m.shape, where);
        return;
    case Kind::Objects:
        CheckList(v, where, 0);
        for (std::size_t i = 0; i < v.size(); ++i)
            CheckObject(v[i], *m.shape, where + "[" + std::to_string(i) + "]");
        return;
    }
}

// With no members to look up, this asks only that the value be an object.
const Shape kAny{};
const Shape kTextureTransform{{{"offset", Kind::Numbers, 2},
                               {"rotation", Kind::Number},
                               {"scale", Kind::Numbers, 2},
                               {"texCoord", Kind::Index}}};
const Shape kTextureExtensions{{{"KHR_texture_transform", Kind::Object, 0, &kTextureTransform}}};
// Shared by all the texture slots, so `scale` and `strength` are accepted on each of them and
// checked wherever they appear.
const Shape kTextureInfo{{{"index", Kind::Index},
                          {"texCoord", Kind::Index},
                          {"scale", Kind::Number},
                          {"strength", Kind::Number},
                          {"extensions", Kind::Object, 0, &kTextureExtensions}}};
const Shape kPbr{{{"baseColorFactor", Kind::Numbers, 4},
                  {"baseColorTexture", Kind::Object, 0, &kTextureInfo},
                  {"metallicFactor", Kind::Number},
                  {"roughnessFactor", Kind::Number},
                  {"metallicRoughnessTexture", Kind::Object, 0, &kTextureInfo}}};
const Shape kMaterial{{{"name", Kind::Text},
                       {"pbrMetallicRoughness", Kind::Object, 0, &kPbr},
                       {"normalTexture", Kind::Object, 0, &kTextureInfo},
                       {"occlusionTexture", Kind::Object, 0, &kTextureInfo},
                       {"emissiveTexture", Kind::Object, 0, &kTextureInfo},
                       {"emissiveFactor", Kind::Numbers, 3},
                       {"alphaMode", Kind::Text},
                       {"alphaCutoff", Kind::Number},
                       {"doubleSided", Kind::Bool},
                       {"extensions", Kind::Object, 0, &kAny}}};
const Shape kPrimitive{{{"attributes", Kind::IndexMap},
                        {"indices", Kind::Index},
                        {"material", Kind::Index},
                        {"mode", Kind::Index},
                        {"extensions", Kind::Object, 0, &kAny}}};
const Shape kMesh{{{"name", Kind::Text},
                   {"primitives", Kind::Objects, 0, &kPrimitive},
                   {"weights", Kind::Numbers}}};
// The fixed lengths matter here: 16 numbers for a matrix, 4 for a rotation, 3 for a scale or a
// translation. `weights` may have any length.
const Shape kNode{{{"name", Kind::Text},
                   {"camera", Kind::Index},
                   {"children", Kind::Indices},
                   {"skin", Kind::Index},
                   {"matrix", Kind::Numbers, 16},
                   {"mesh", Kind::Index},
                   {"rotation", Kind::Numbers, 4},
                   {"scale", Kind::Numbers, 3},
                   {"translation", Kind::Numbers, 3},
                   {"weights", Kind::Numbers}}};
const Shape kScene{{{"name", Kind::Text}, {"nodes", Kind::Indices}}};
const Shape kBuffer{{{"name", Kind::Text}, {"uri", Kind::Text}, {"byteLength", Kind::Index}}};
const Shape kBufferView{{{"name", Kind::Text},
                         {"buffer", Kind::Index},
                         {"byteOffset", Kind::Index},
                         {"byteLength", Kind::Index},
                         {"byteStride", Kind::Index},
                         {"target", Kind::Index}}};
const Shape kAccessor{{{"name", Kind::Text},
                       {"bufferView", Kind::Index},
                       {"byteOffset", Kind::Index},
                       {"componentType", Kind::Index},
                       {"normalized", Kind::Bool},
                       {"count", Kind::Index},
                       {"type", Kind::Text},
                       {"min", Kind::Numbers},
                       {"max", Kind::Numbers},
                       {"sparse", Kind::Object, 0, &kAny}}};
const Shape kImage{{{"name", Kind::Text},
                    {"uri", Kind::Text},
                    {"mimeType", Kind::Text},
                    {"bufferView", Kind::Index}}};
const Shape kTexture{{{"name", Kind::Text}, {"source", Kind::Index}, {"sampler", Kind::Index}}};
const Shape kSampler{{{"name", Kind::Text},
                      {"magFilter", Kind::Index},
                      {"minFilter", Kind::Index},
                      {"wrapS", Kind::Index},
                      {"wrapT", Kind::Index}}};
const Shape kSkin{{{"name", Kind::Text},
                   {"inverseBindMatrices", Kind::Index},
                   {"skeleton", Kind::Index},
                   {"joints", Kind::Indices}}};
const Shape kAsset{{{"version", Kind::Text},
                    {"minVersion", Kind::Text},
                    {"generator", Kind::Text},
                    {"copyright", Kind::Text}}};
// Both CheckCounts and CheckObject start from this table. A top-level list that later code fetches
// through ListOf must be entered here, or neither its size nor its type is checked.
const Shape kRoot{{{"asset", Kind::Object, 0, &kAsset},
                   {"scene", Kind::Index},
                   {"scenes", Kind::Objects, 0, &kScene},
                   {"nodes", Kind::Objects, 0, &kNode},
                   {"meshes", Kind::Objects, 0, &kMesh},
                   {"materials", Kind::Objects, 0, &kMaterial},
                   {"textures", Kind::Objects, 0, &kTexture},
                   {"images", Kind::Objects, 0, &kImage},
                   {"samplers", Kind::Objects, 0, &kSampler},
                   {"skins", Kind::Objects, 0, &kSkin},
                   {"buffers", Kind::Objects, 0, &kBuffer},
                   {"bufferViews", Kind::Objects, 0, &kBufferView},
                   {"accessors", Kind::Objects, 0, &kAccessor},
                   {"extensionsUsed", Kind::Texts},
                   {"extensionsRequired", Kind::Texts},
                   {"extensions", Kind::Object, 0, &kAny}}};

// Runs before the kinds are checked, hence the is_array() test; a member that should be a list and
// is not gets reported by CheckObject afterwards. With the default limit 10000 entries pass and
// 10001 do not.
void CheckCounts(const json& root, const ModelSchemaLimits& limits) {
    for (const Member& m : kRoot.members)
        if (auto it = root.find(m.key);
            it != root.end() && it->is_array() && it->size() > limits.maxEntries)
            Fault(m.key, "more than " + std::to_string(limits.maxEntries) + " entries");
}

// The member must already have passed as Kind::Index: get() throws a json exception on a text, and
// a negative number would turn into a huge one.
std::uint64_t IndexOr(const json& object, const char* key, std::uint64_t fallback) {
    auto it = object.find(key);
    return it == object.end() ? fallback : it->get<std::uint64_t>();
}

// Extensions that change nothing the renderer draws, or that the loader
// applies; a file that requires any other cannot be drawn as its maker meant
// (Draco or meshopt compression, for one, is not decoded).
bool IsKnownExtension(const std::string& name) {
    // rfind with position 0 matches only at the start, so "KHR_materials_unlit" passes by its
    // prefix. The other names must match in full.
    return name == "KHR_texture_transform" || name == "KHR_mesh_quantization" ||
           name == "KHR_lights_punctual" || name == "KHR_technique_webgl" ||
           name == "KHR_techniques_webgl" || name.rfind("KHR_materials_", 0) == 0;
}

// Returns a reference, so the empty list is static; a temporary would be gone before the caller's
// loop began.
const json& ListOf(const json& root, const char* key) {
    static const json empty = json::array();
    auto it = root.find(key);
    return it == root.end() ? empty : *it;
}

// The glTF reader hands an image's buffer view to the decoder as it stands, so
// every view must lie inside its buffer. (Accessors are checked where they are read.)
void CheckViewsInsideBuffers(const json& root) {
    const json& views = ListOf(root, "bufferViews");
    const json& buffers = ListOf(root, "buffers");
    for (std::size_t i = 0; i < views.size(); ++i) {
        const std::string where = "bufferViews[" + std::to_string(i) + "]";
        // A missing length reads as 0 and is refused in the same way.
        if (IndexOr(views[i], "byteLength", 0) == 0)
            Fault(where + ".byteLength", "must be at least 1");
        // The fallback is larger than any list, so a view without a buffer fails the next test.
        // That test must come before buffers[b], which does not check its index.
        const std::uint64_t b = IndexOr(views[i], "buffer", ~0ull);
        if (b >= buffers.size()) Fault(where + ".buffer", "names a buffer that is not there");
        // Both terms are at most 2147483647, so their sum fits easily in 64 bits, though it could
        // overflow an int.
        const std::uint64_t end =
            IndexOr(views[i], "byteOffset", 0) + IndexOr(views[i], "byteLength", 0);
        // Ending exactly at the buffer's end is allowed: offset 8 and length 4 fit a buffer of 12
        // bytes, but not one of 11. A buffer without a byteLength counts as 0 bytes, so no view
        // fits it.
        if (end > IndexOr(buffers[b], "byteLength", 0))
            Fault(where, "reaches past the end of buffer " + std::to_string(b));
    }
    // An image without a bufferView is passed over here.
    const json& images = ListOf(root, "images");
    for (std::size_t i = 0; i < images.size(); ++i)
        if (images[i].contains("bufferView") && IndexOr(images[i], "bufferView", 0) >= views.size())
            Fault("images[" + std::to_string(i) + "].bufferView",
                  "names a buffer view that is not there");
}

// Base64 gives three bytes for every four characters after the comma.
std::size_t InlineBytes(const json& root) {
    std::size_t bytes = 0;
    for (const char* list : {"buffers", "images"})
        for (const json& entry : ListOf(root, list)) {
            const auto uri = entry.find("uri");
            if (uri == entry.end() || !uri->is_string()) continue;
            // Taken by reference, since an inline URI can be very long and a copy would double it.
            const std::string& text = uri->get_ref<const std::string&>();
            const std::size_t comma = text.find(',');
            // The division drops an incomplete group of four and the added 3 makes up for it, so
            // the sum is never too low for base64: 10 characters give 10 / 4 * 3 + 3 = 9, and at
            // most 7 bytes are really there. URIs that name a file add nothing.
            if (text.rfind("data:", 0) == 0 && comma != std::string::npos)
                bytes += (text.size() - comma - 1) / 4 * 3 + 3;
        }
    return bytes;
}

} // namespace

ModelSchemaSummary CheckModelSchema(std::string_view text, const ModelSchemaLimits& limits) {
    // Has to come before the parse, which would otherwise build the whole tree before any limit
    // applied.
    CheckNesting(text, limits);
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // parse_error derives from json::exception, so its handler must stand first to be reached.
        Fault("", "is not JSON (at byte " + std::to_string(e.byte) + ")");
    } catch (const json::exception&) { // a number beyond a double, such as 1e400
        Fault("", "holds a number out of range");
    }
    // Valid JSON may also be a list or a single value at the top.
    if (!root.is_object()) Fault("", "is not a glTF file (no JSON object)");
    // Sizes come before the walk, so an oversized list is refused without visiting its entries.
    CheckCounts(root, limits);
    CheckObject(root, kRoot, "");
    const auto asset = root.find("asset");
    // The walk lets missing members through, so the version is asked for here. It has also shown
    // that `asset`, if present, is an object and its version a text.
    if (asset == root.end() || !asset->contains("version"))
        Fault("", "is not a glTF file (no asset version)");
    const std::string version = (*asset)["version"];
    // The dot is part of the match, so "2.0" passes while "1.0", "20.0" and a bare "2" are
    // refused.
    if (version.rfind("2.", 0) != 0)
        Fault("", "is glTF '" + Log::Excerpt(version, 16) + "'; only glTF 2.0 is read");
    // Only required extensions can refuse a file; those listed just in extensionsUsed are not
    // looked at.
    for (const json& e : ListOf(root, "extensionsRequired"))
        if (!IsKnownExtension(e.get<std::string>()))
            Fault("", "needs the extension '" + Log::Excerpt(e.get<std::string>(), 40) + "'" +
                          ", which this reader does not have");
    CheckViewsInsideBuffers(root);
    return {InlineBytes(root)};
}

} // namespace engine
