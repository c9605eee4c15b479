/*
 * Turns glTF text or binary bytes into a Model of nodes, parts, textures and bounds in the
 * engine's left-handed axes. Load and Parse both end in ParseWith, which checks the JSON schema,
 * pays for inline data, lets tinygltf parse with the callbacks here, and passes the result to
 * Convert. The callbacks share one LoadContext, whose first recorded fault wins over tinygltf's
 * own message. Convert walks the nodes parents first, and one Reader carries the vertex, index and
 * texture budgets across the whole walk. Faults in the model leave as ModelFileError, prefixed
 * with the model's name.
 */
#include "engine/render/ModelFile.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/ModelImage.h"
#include "engine/render/ModelSchema.h"
#include "engine/render/ModelSource.h"

// The glTF reader is compiled here, header-only. It reads no file and decodes
// no image itself: the callbacks below do, with the checks of ModelSource and
// ModelImage.
#include <fstream> // the reader's writer needs it even with no file system

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_FS
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <tiny_gltf.h>
#pragma GCC diagnostic pop

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <tuple>

namespace engine {

namespace {

// The engine's axes are glTF's with z mirrored.
Vector3 Mirror(const Vector3& v) {
    // Applying it twice gives the vector back, so the same mirror serves in both directions. It
    // also reverses handedness, which is why Part has to swap two corners of each triangle.
    return {v.x, v.y, -v.z};
}

// offset + (count - 1) * stride + element <= length, without overflow.
bool Fits(size_t offset, size_t count, size_t stride, size_t element, size_t length) {
    // With no elements, count - 1 would wrap round to the largest size_t, so just the offset is
    // checked.
    if (count == 0) return offset <= length;
    size_t span = 0, end = 0;
    // The last element needs only its own size, not a full stride. Offset 4, count 3, stride 16
    // and element 12 give 2 * 16 + 12 + 4 = 48, so a length of 48 fits and 47 does not. Each step
    // stops at an overflow, because a wrapped sum could look small enough.
    return !__builtin_mul_overflow(count - 1, stride, &span) &&
           !__builtin_add_overflow(span, element, &span) &&
           !__builtin_add_overflow(offset, span, &end) && end <= length;
}

std::string FirstLine(std::string text) {
    // Without a line break, find returns npos and substr keeps the whole text.
    text = text.substr(0, text.find('\n'));
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// What the glTF reader's callbacks share: the files it may read, and the first
// fault they met (the reader's own message for it would be vaguer).
struct LoadContext {
    ModelSource& source;
    std::string base;
    std::string fault;
    // Pixels the images still to be decoded may use. DecodeImage lowers it after each image, so
    // the limit holds for their sum and not just for each one.
    size_t pixelsLeft = ModelFile::kMaxTotalPixels;

    void Record(const std::string& what) {
        // Later faults are often consequences of the first, so they are dropped.
        if (fault.empty()) fault = what;
    }
};

// Every file "exists": ReadFile then says what is wrong with one that is not
// there or may not be read, for buffers and images alike.
bool FileExists(const std::string&, void*) {
    return true;
}

std::string ExpandFilePath(const std::string& path, void*) {
    return path; // no ~ or variables: a model names files beside it, nothing else
}

bool ReadFile(std::vector<unsigned char>* out, std::string*, const std::string& path, void* user) {
    auto& context = *static_cast<LoadContext*>(user);
    // The path arrives joined to the base directory. The prefix is cut off for the message alone,
    // so that it names the file as the model does; the read below still uses the full path.
    std::string named = path;
    if (!context.base.empty() && named.rfind(context.base + "/", 0) == 0)
        named.erase(0, context.base.size() + 1);
    try {
        const std::string bytes = context.source.Read(path);
        out->assign(bytes.begin(), bytes.end());
        return true;
    } catch (const ModelSourceError& e) {
        // The error becomes a recorded fault and a false return, so that it does not unwind
        // through tinygltf. ParseWith throws it again with the model's name in front.
        context.Record("file " + Log::Excerpt(named, 80) + " " + e.what());
        return false;
    }
}

// Fills the writer's place in the callback set that SetFsCallbacks takes. Loading has nothing to
// write, so it reports failure.
bool WriteFile(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

bool DecodeImage(tinygltf::Image* image, const int index, std::string*, std::string*, int, int,
                 const unsigned char* bytes, int size, void* user) {
    auto& context = *static_cast<LoadContext*>(user);
    try {
        const size_t length = size_t(std::max(size, 0));
        // The dimensions are read before decoding, so that an image too large for the remaining
        // budget is refused before its pixels are unpacked.
        const auto [width, height] = ReadModelImageSize(bytes, length);
        const size_t pixels = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
        // An image over the single-image limit skips this test and goes on to DecodeModelImage,
        // which is given that limit. The message here is only for one that would fit alone but not
        // beside those decoded earlier.
        if (pixels <= ModelFile::kMaxImagePixels && pixels > context.pixelsLeft)
            throw ModelImageError("is " + std::to_string(width) + " x " + std::to_string(height) +
                                  " pixels, more than the " + std::to_string(context.pixelsLeft) +
                                  " left of the " + std::to_string(ModelFile::kMaxTotalPixels) +
                                  " pixels all of a model's images may have together");
        Texture texture = DecodeModelImage(bytes, length, ModelFile::kMaxImagePixels);
        context.pixelsLeft -= size_t(texture.width) * size_t(texture.height);
        image->width = texture.width;
        image->height = texture.height;
        // These three fields describe the pixels as RGBA with 8 bits a channel. Reader::Image
        // depends on it when it divides the byte count by 4 to get the pixels.
        image->component = 4;
        image->bits = 8;
        image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
        image->image = std::move(texture.pixels);
        return true;
    } catch (const ModelImageError& e) {
        // A data: URI is the image itself in text form, so it is left out and the index alone
        // identifies the image.
        const std::string uri =
            image->uri.rfind("data:", 0) == 0 ? "" : Log::Excerpt(image->uri, 80);
        context.Record("image " + std::to_string(index) + (uri.empty() ? "" : " (" + uri + ")") +
                       " " + e.what());
        return false;
    }
}

// The JSON chunk of a .glb, found without trusting its lengths.
std::string_view GlbJson(const std::string& bytes) {
    // The 20 bytes are the 12-byte file header and the first chunk's 8-byte header. Requiring them
    // here also keeps the size() - 20 below from wrapping round.
    if (bytes.size() < 20 || bytes.compare(0, 4, "glTF") != 0)
        throw ModelSchemaError("is not a binary glTF file");
    uint32_t length = 0;
    // The chunk's length stands at byte 12. It is copied out because the bytes need not be aligned
    // for a uint32_t. In a file of 100 bytes it may be at most 80.
    std::memcpy(&length, bytes.data() + 12, 4);
    if (length > bytes.size() - 20) throw ModelSchemaError("has its JSON chunk cut short");
    // The view points into `bytes` and copies nothing, so the string must outlive it.
    return std::string_view(bytes).substr(20, length);
}

struct TextureTransform {
    Vector2 offset{0}, scale{1};
    float rotation = 0;
    int texCoord = 0;

    // glTF's order: scale, then rotate, then offset (v grows downwards in the image).
    Vector2 Apply(const Vector2& uv) const {
        // With scale (2, 2), no rotation and offset (0.5, 0), the uv (0.25, 0.5) becomes (0.5, 1)
        // and then (1, 1). With a quarter turn instead, c is 0 and s is 1, so a scaled (1, 0)
        // turns into (0, -1) before the offset is added.
        const float c = std::cos(rotation), s = std::sin(rotation);
        const Vector2 p = uv * scale;
        return offset + Vector2(c * p.x + s * p.y, -s * p.x + c * p.y);
    }
    bool IsIdentity() const { return offset == Vector2(0) && scale == Vector2(1) && rotation == 0; }
};

// One accessor's elements, checked to lie inside their buffer.
struct Elements {
    const unsigned char* data = nullptr; // none: all zeros
    size_t count = 0;
    size_t stride = 0;
    int componentType = 0;
    bool normalized = false;
};

// Reads the parsed glTF with its indices and sizes checked before use. It holds references to the
// model and its name, so both must outlive it. The three budgets only go down, so one Reader must
// serve exactly one model.
struct Reader {
    const tinygltf::Model& gltf;
    const std::string& name;
    size_t verticesLeft = ModelFile::kMaxVertices;
    size_t indicesLeft = ModelFile::kMaxIndices;
    size_t texturePixelsLeft = ModelFile::kMaxTotalPixels;

    [[noreturn]] void Fail(const std::string& what) const {
        throw ModelFileError(Log::Excerpt(name, 240) + ": " + what);
    }

    // Follows an accessor to its buffer view and buffer, checking each index before using it and
    // each range before forming a pointer. The result points into the glTF's own buffer and is
    // valid only while that model lives. `use` names the data in the messages.
    Elements Checked(int index, int type, std::initializer_list<int> componentTypes,
                     const std::string& use) const {
        const std::string what = use + " (accessor " + std::to_string(index) + ")";
        if (index < 0 || index >= int(gltf.accessors.size()))
            Fail(use + " names accessor " + std::to_string(index) + ", which is not there");
        const tinygltf::Accessor& a = gltf.accessors[index];
        if (a.sparse.isSparse) Fail(what + " is sparse, which this reader does not read");
        if (a.type != type) Fail(what + " has the wrong type");
        if (std::find(componentTypes.begin(), componentTypes.end(), a.componentType) ==
            componentTypes.end())
            Fail(what + " has the wrong component type " + std::to_string(a.componentType));
        Elements e;
        e.count = a.count;
        e.componentType = a.componentType;
        e.normalized = a.normalized;
        // No byte range backs the count in this case, so it can be as large as the file claims.
        // Callers have to limit it before they allocate, as Floats does, or refuse the accessor,
        // as Indices does.
        if (a.bufferView < 0) return e; // all zeros, as the format says
        if (a.bufferView >= int(gltf.bufferViews.size()))
            Fail(what + " names a buffer view that is not there");
        const tinygltf::BufferView& view = gltf.bufferViews[a.bufferView];
        if (view.buffer < 0 || view.buffer >= int(gltf.buffers.size()))
            Fail(what + " names a buffer that is not there");
        const std::vector<unsigned char>& buffer = gltf.buffers[view.buffer].data;
        // A count of 1 with stride 0 reduces the check to offset plus length. It must come before
        // the accessor's check, which only proves that the elements lie inside the view.
        if (!Fits(view.byteOffset, 1, 0, view.byteLength, buffer.size()))
            Fail("buffer view " + std::to_string(a.bufferView) + " reaches past its buffer");
        const size_t element = size_t(tinygltf::GetNumComponentsInType(a.type)) *
                               size_t(tinygltf::GetComponentSizeInBytes(a.componentType));
        // A stride of 0 means tightly packed: a VEC3 of floats then steps by 12 bytes. A stated
        // stride may be larger, for interleaved vertices, but not smaller.
        e.stride = view.byteStride > 0 ? view.byteStride : element;
        if (e.stride < element) Fail(what + " has a stride shorter than its elements");
        if (!Fits(a.byteOffset, a.count, e.stride, element, view.byteLength))
            Fail(what + " reads past the end of its buffer view");
        e.data = buffer.data() + view.byteOffset + a.byteOffset;
        return e;
    }

    // Reads one number as a float. A normalized integer is scaled to 0..1, or to -1..1 when
    // signed; others keep their value. Values wider than a byte go through memcpy, since `p` may
    // be unaligned.
    static float Component(const unsigned char* p, int componentType, bool normalized) {
        switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float v;
            std::memcpy(&v, p, 4);
            return v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalized ? *p / 255.0f : float(*p);
        // The signed range has one more step below zero than above: -128 / 127 is about -1.008, so
        // the result is raised to -1. The 16-bit case does the same for -32768.
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const auto v = static_cast<int8_t>(*p);
            return normalized ? std::max(v / 127.0f, -1.0f) : float(v);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? v / 65535.0f : float(v);
        }
        // Floats admits five component types and the other four have cases above, so only a signed
        // short arrives here.
        default: { // TINYGLTF_COMPONENT_TYPE_SHORT
            int16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? std::max(v / 32767.0f, -1.0f) : float(v);
        }
        }
    }

    // Reads an accessor into vectors of N floats. N must equal the number of components in `type`:
    // the bounds were checked for `type`, while the inner loop reads N. The vertex budget is
    // compared here but not lowered; Part does that once for a whole primitive.
    template <int N>
    std::vector<glm::vec<N, float>> Floats(int index, int type, const std::string& use) {
        const Elements e =
            Checked(index, type,
                    {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_BYTE,
                     TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_SHORT,
                     TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
                    use);
        // Tested before the allocation below, because an accessor without a buffer view can claim
        // a huge count without holding a single byte.
        if (e.count > verticesLeft)
            Fail(use + " has more vertices than the " + std::to_string(ModelFile::kMaxVertices) +
                 " a model may have");
        // Starting from zeros makes this already the right answer for an accessor without a buffer
        // view.
        std::vector<glm::vec<N, float>> out(e.count, glm::vec<N, float>(0));
        if (!e.data) return out;
        const size_t size = size_t(tinygltf::GetComponentSizeInBytes(e.componentType));
        for (size_t i = 0; i < e.count; ++i)
            for (int c = 0; c < N; ++c) {
                // With a stride of 16 and float components, the y of the third vertex is at byte 2
                // * 16 + 1 * 4 = 36.
                const float v =
                    Component(e.data + i * e.stride + c * size, e.componentType, e.normalized);
                // Only float components can fail this. One NaN or infinity would otherwise spread
                // into normals and bounds.
                if (!std::isfinite(v)) Fail(use + " holds a number that is not finite");
                out[i][c] = v;
            }
        return out;
    }

    // Returns one vertex number per corner, each below `vertexCount`, whichever integer width the
    // file uses. The budget test here guards the allocation; Part lowers the budget after strips
    // and fans are expanded.
    std::vector<uint32_t> Indices(int index, size_t vertexCount, const std::string& use) {
        std::vector<uint32_t> out;
        if (index < 0) { // not indexed: the vertices in their order
            out.resize(vertexCount);
            for (size_t i = 0; i < vertexCount; ++i)
                out[i] = uint32_t(i);
            return out;
        }
        const Elements e =
            Checked(index, TINYGLTF_TYPE_SCALAR,
                    {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                     TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
                    use);
        // An accessor without a buffer view would read as all zeros, which makes every triangle a
        // single point, so it is refused.
        if (!e.data) Fail(use + " has no data");
        if (e.count > indicesLeft)
            Fail(use + " has more indices than the " + std::to_string(ModelFile::kMaxIndices) +
                 " a model may have");
        out.resize(e.count);
        for (size_t i = 0; i < e.count; ++i) {
            const unsigned char* p = e.data + i * e.stride;
            uint32_t v = 0;
            if (e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
                v = *p;
            } else if (e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
                uint16_t s;
                std::memcpy(&s, p, 2);
                v = s;
            } else {
                std::memcpy(&v, p, 4);
            }
            // Part and FlatNormals index the vertex arrays with these numbers without checking
            // again, so this test is what keeps them in range.
            if (v >= vertexCount)
                Fail(use + " has index " + std::to_string(v) + ", past the " +
                     std::to_string(vertexCount) + " vertices");
            out[i] = v;
        }
        return out;
    }

    // Strips and fans as a list of triangles, each wound as the format says.
    std::vector<uint32_t> Triangles(std::vector<uint32_t> in, int mode, const std::string& use) {
        if (mode == TINYGLTF_MODE_TRIANGLES) {
            // Only a plain list can have corners left over. A strip or fan makes one triangle for
            // each corner after the second.
            if (in.size() % 3)
                Fail(use + " has " + std::to_string(in.size()) +
                     " indices, which are not whole triangles");
            return in;
        }
        std::vector<uint32_t> out;
        // Writing i + 2 < size, not i < size - 2, keeps an empty or one-corner list from wrapping
        // round; fewer than three corners give no triangles. Five corners give three triangles, so
        // 9 indices come out of 5.
        for (size_t i = 0; i + 2 < in.size(); ++i) {
            // Every second triangle of a strip swaps its last two corners to keep the winding: i =
            // 0 gives corners 0, 1, 2 and i = 1 gives 1, 3, 2. Without it half the strip would
            // face the other way. A fan shares corner 0 and needs no swap.
            if (mode == TINYGLTF_MODE_TRIANGLE_STRIP)
                out.insert(out.end(), {in[i], in[i + 1 + i % 2], in[i + 2 - i % 2]});
            else
                out.insert(out.end(), {in[0], in[i + 1], in[i + 2]});
        }
        return out;
    }

    // Reads how the uvs of a texture are changed before use. Without the extension the result
    // leaves uvs as they are and keeps the texture's own uv set.
    TextureTransform TransformOf(const tinygltf::TextureInfo& info) const {
        TextureTransform t;
        t.texCoord = info.texCoord;
        auto it = info.extensions.find("KHR_texture_transform");
        if (it == info.extensions.end() || !it->second.IsObject()) return t;
        const tinygltf::Value& v = it->second;
        // A key that is missing or not an array of two leaves the default in place, so a partial
        // extension changes only what it names.
        const auto pair = [&v](const char* key, Vector2& out) {
            const tinygltf::Value& p = v.Get(key);
            if (p.IsArray() && p.ArrayLen() == 2)
                out = {float(p.Get(0).GetNumberAsDouble()), float(p.Get(1).GetNumberAsDouble())};
        };
        pair("offset", t.offset);
        pair("scale", t.scale);
        if (v.Has("rotation")) t.rotation = float(v.Get("rotation").GetNumberAsDouble());
        // The extension may name another uv set, which then replaces the one from the texture
        // info. Part picks its TEXCOORD attribute by this number.
        if (v.Has("texCoord")) t.texCoord = v.Get("texCoord").GetNumberAsInt();
        return t;
    }

    // Unlisted modes count as repeat, which is also the default Image uses for a texture without a
    // sampler.
    static Texture::Wrap WrapOf(int mode) {
        return mode == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE     ? Texture::Wrap::Clamp
               : mode == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT ? Texture::Wrap::Mirror
                                                               : Texture::Wrap::Repeat;
    }

    // Textures are made once per image and way of wrapping, however many name them.
    using ImageCache = std::map<std::tuple<int, Texture::Wrap, Texture::Wrap>, TextureRef>;

    // Returns the shared texture for a glTF texture index, or null when there is none to show.
    // Equal image and wrapping yield the same pointer, which matters because materials compare
    // images by identity and equal materials share a batch.
    TextureRef Image(int textureIndex, ImageCache& cache) {
        if (textureIndex < 0) return nullptr;
        const std::string what = "texture " + std::to_string(textureIndex);
        if (textureIndex >= int(gltf.textures.size())) Fail(what + " is not there");
        const int source = gltf.textures[textureIndex].source;
        if (source < 0) return nullptr; // an image in an extension this reader does not read
        if (source >= int(gltf.images.size())) Fail(what + " names an image that is not there");
        Texture::Wrap u = Texture::Wrap::Repeat, v = Texture::Wrap::Repeat; // glTF's default
        const int sampler = gltf.textures[textureIndex].sampler;
        // A texture without a sampler, or with one out of range, keeps repeat in both directions.
        if (sampler >= 0 && sampler < int(gltf.samplers.size())) {
            u = WrapOf(gltf.samplers[sampler].wrapS);
            v = WrapOf(gltf.samplers[sampler].wrapT);
        }
        // This inserts an empty entry on first use. The reference into the map stays valid, so the
        // finished texture is stored through it below.
        TextureRef& cached = cache[{source, u, v}];
        if (cached) return cached;
        const tinygltf::Image& image = gltf.images[source];
        if (image.image.empty()) Fail("image " + std::to_string(source) + " has no pixels");
        // Each way of wrapping an image is a copy of its pixels.
        const size_t pixels = image.image.size() / 4;
        // Decoding counted each image once; this counts each copy. A 1024 x 1024 image used both
        // repeated and clamped spends 1,048,576 pixels twice here. Testing before subtracting
        // keeps the unsigned budget from wrapping.
        if (pixels > texturePixelsLeft)
            Fail("its textures hold more than the " + std::to_string(ModelFile::kMaxTotalPixels) +
                 " pixels a model's images may have together");
        texturePixelsLeft -= pixels;
        // (A file that cannot be read stopped the reading before this.)
        auto texture = std::make_shared<Texture>();
        texture->name = image.name.empty() ? image.uri.substr(0, 64) : image.name;
        texture->width = image.width;
        texture->height = image.height;
        texture->pixels = image.image; // always RGBA, 8 bits (DecodeImage)
        texture->wrapU = u;
        texture->wrapV = v;
        cached = texture;
        return texture;
    }

    // Makes one drawable part from a glTF primitive. The order matters: the material comes first
    // because its texture transform decides which uvs are read, and the winding is put right
    // before normals are computed from it.
    ModelPart Part(const tinygltf::Primitive& prim, const std::string& use, ImageCache& images) {
        if (prim.mode >= TINYGLTF_MODE_POINTS && prim.mode <= TINYGLTF_MODE_LINE_STRIP)
            Fail(use + " draws " + (prim.mode == TINYGLTF_MODE_POINTS ? "points" : "lines") +
                 ", and a model must be a solid of triangles");
        if (prim.mode > TINYGLTF_MODE_TRIANGLE_FAN)
            Fail(use + " has the unknown mode " + std::to_string(prim.mode));
        // A negative mode means the file gave none, and the format's default is a triangle list.
        const int mode = prim.mode < 0 ? TINYGLTF_MODE_TRIANGLES : prim.mode;
        auto position = prim.attributes.find("POSITION");
        if (position == prim.attributes.end()) Fail(use + " has no POSITION");

        ModelPart part;
        TextureTransform transform;
        // A negative index means no material and leaves the part's default one, so only the upper
        // end is an error.
        if (prim.material >= int(gltf.materials.size()))
            Fail(use + " names material " + std::to_string(prim.material) + ", which is not there");
        if (prim.material >= 0) {
            const auto& pbr = gltf.materials[prim.material].pbrMetallicRoughness;
            const auto& f = pbr.baseColorFactor;
            if (f.size() == 4)
                part.material.color = Color(float(f[0]), float(f[1]), float(f[2]), float(f[3]));
            part.material.image = Image(pbr.baseColorTexture.index, images);
            transform = TransformOf(pbr.baseColorTexture);
        }

        MeshData mesh;
        for (const auto& p : Floats<3>(position->second, TINYGLTF_TYPE_VEC3, use + " POSITION"))
            mesh.positions.push_back(Mirror(p));
        const size_t n = mesh.positions.size();
        // A zero-length normal cannot be normalized without dividing by zero, so it becomes
        // straight up.
        if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end())
            for (const auto& v : Floats<3>(it->second, TINYGLTF_TYPE_VEC3, use + " NORMAL"))
                mesh.normals.push_back(glm::length(v) > 0 ? glm::normalize(Mirror(v))
                                                          : Vector3(0, 1, 0));
        const std::string uvName = "TEXCOORD_" + std::to_string(transform.texCoord);
        if (auto it = prim.attributes.find(uvName); it != prim.attributes.end())
            for (const auto& v : Floats<2>(it->second, TINYGLTF_TYPE_VEC2, use + " " + uvName))
                mesh.uvs.push_back(transform.Apply(v)); // both start at the image's first row
        // Lowered only now because positions, normals and uvs describe the same vertices, and
        // Floats compares each of them with the same remainder. Floats also proved that n fits, so
        // this cannot go below zero.
        verticesLeft -= n;
        mesh.indices = Triangles(Indices(prim.indices, n, use + " indices"), mode, use);
        // Tested again because expansion grows the list: a strip of 1,000 corners becomes 998
        // triangles, or 2,994 indices. The expanded number is what gets charged.
        if (mesh.indices.size() > indicesLeft)
            Fail(use + " has more triangles than a model may have");
        indicesLeft -= mesh.indices.size();
        // Mirroring turns the winding; swap two corners of every triangle back.
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
            std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
        // Covers both missing normals and a count that differs from the positions. It must follow
        // the swap above, since the corner order decides which way the cross product points;
        // before it, the normals would face inwards.
        if (mesh.normals.size() != n) FlatNormals(mesh);
        // Uvs that are missing or of the wrong number become zeros, so the mesh has one uv for
        // each vertex.
        if (mesh.uvs.size() != n) mesh.uvs.assign(n, Vector2(0));
        part.mesh = std::make_shared<const MeshData>(std::move(mesh));
        return part;
    }

    // The parts of a glTF mesh, made once: nodes that share a mesh share its parts,
    // so that they draw together.
    std::vector<ModelPart> Parts(int meshIndex, ImageCache& images,
                                 std::map<int, std::vector<ModelPart>>& made) {
        // A negative index is a node without a mesh, such as a plain group, and it gets no parts.
        if (meshIndex < 0) return {};
        if (meshIndex >= int(gltf.meshes.size()))
            Fail("a node names mesh " + std::to_string(meshIndex) + ", which is not there");
        // The vector is copied, but its parts hold shared pointers, so both nodes point at the
        // same vertices and the Reader's budgets are charged only once.
        if (auto it = made.find(meshIndex); it != made.end()) return it->second;
        std::vector<ModelPart> parts;
        const auto& primitives = gltf.meshes[meshIndex].primitives;
        for (size_t p = 0; p < primitives.size(); ++p)
            parts.push_back(Part(
                primitives[p],
                "mesh " + std::to_string(meshIndex) + " primitive " + std::to_string(p), images));
        made[meshIndex] = parts;
        return parts;
    }

    // Normals for a mesh that came without: each vertex takes the sum of its triangles' normals.
    static void FlatNormals(MeshData& mesh) {
        mesh.normals.assign(mesh.positions.size(), Vector3(0));
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
            // Left unnormalized on purpose of weighting: its length is twice the triangle's area,
            // so a triangle of area 2 adds a vector of length 4 and pulls harder than one of area
            // 0.5, which adds length 1.
            const Vector3 n = glm::cross(mesh.positions[b] - mesh.positions[a],
                                         mesh.positions[c] - mesh.positions[a]);
            for (uint32_t k : {a, b, c})
                mesh.normals[k] += n;
        }
        // The sum is zero for a vertex that no triangle uses or whose triangles have no area, and
        // such a vertex gets straight up.
        for (Vector3& n : mesh.normals)
            n = glm::length(n) > 0 ? glm::normalize(n) : Vector3(0, 1, 0);
    }

    // A node's placement, in the engine's axes.
    static void Place(const tinygltf::Node& src, ModelNode& node) {
        // A full matrix takes the place of separate translation, rotation and scale; the fields
        // below are then not read.
        if (src.matrix.size() == 16) {
            // Both glTF and glm store columns one after another, so element 14 goes to m[3][2],
            // the z of the translation.
            glm::mat4 m(1);
            for (int i = 0; i < 16; ++i)
                m[i / 4][i % 4] = float(src.matrix[i]);
            // Mirror z on both sides: M' = S M S with S = diag(1, 1, -1).
            const glm::mat4 s = glm::scale(glm::mat4(1), Vector3(1, 1, -1));
            // The vertices are already mirrored, so the right S takes them back to glTF's axes,
            // the matrix acts there, and the left S mirrors the result. A translation of (1, 2, 3)
            // comes out as (1, 2, -3).
            m = s * m * s;
            node.position = Vector3(m[3]);
            node.scale = {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])),
                          glm::length(Vector3(m[2]))};
            // A negative determinant means the matrix reflects, which neither lengths nor a
            // quaternion can express. One negative scale carries it; x is chosen, and the division
            // by scale.x below turns that axis to match.
            if (glm::determinant(glm::mat3(m)) < 0) node.scale.x = -node.scale.x;
            // A flattened axis has no direction to recover and would divide by zero, so the node
            // keeps its position and scale with the default rotation.
            if (node.scale.x == 0 || node.scale.y == 0 || node.scale.z == 0) return;
            const glm::mat3 r(Vector3(m[0]) / node.scale.x, Vector3(m[1]) / node.scale.y,
                              Vector3(m[2]) / node.scale.z);
            node.rotation = glm::normalize(glm::quat_cast(r));
            return;
        }
        if (src.translation.size() == 3)
            node.position = Mirror(
                {float(src.translation[0]), float(src.translation[1]), float(src.translation[2])});
        if (src.rotation.size() == 4) { // (x, y, z, w); mirroring z negates x and y
            // The file puts w last and this constructor is given it first. A quarter turn about y,
            // about (0, 0.707, 0, 0.707) in the file, turns the other way once z is mirrored, so
            // its y becomes -0.707. A turn about z is unchanged.
            const glm::quat q(float(src.rotation[3]), -float(src.rotation[0]),
                              -float(src.rotation[1]), float(src.rotation[2]));
            node.rotation = glm::length(q) > 0 ? glm::normalize(q) : glm::quat(1, 0, 0, 0);
        }
        // Scale acts along each axis by itself, so mirroring z leaves it as it is.
        if (src.scale.size() == 3)
            node.scale = {float(src.scale[0]), float(src.scale[1]), float(src.scale[2])};
    }
};

glm::mat4 NodeMatrix(const ModelNode& n) {
    // Read from right to left: a point is scaled, then rotated, then moved.
    return glm::translate(glm::mat4(1), n.position) * glm::mat4_cast(n.rotation) *
           glm::scale(glm::mat4(1), n.scale);
}

// The nodes of the default scene (or of the first, or every root).
std::vector<int> Roots(const tinygltf::Model& gltf, const Reader& reader) {
    // An unset default scene is negative, passes this test and becomes scene 0 below. Only an
    // index past the end is an error.
    if (gltf.defaultScene >= int(gltf.scenes.size()))
        reader.Fail("scene " + std::to_string(gltf.defaultScene) + " is not there");
    const int scene = std::max(gltf.defaultScene, 0);
    if (scene < int(gltf.scenes.size()) && !gltf.scenes[scene].nodes.empty())
        return gltf.scenes[scene].nodes;
    // Without a usable scene, the roots are the nodes that no other node lists as a child. If the
    // nodes form nothing but cycles there are no roots, and Convert then fails for lack of parts.
    std::vector<bool> child(gltf.nodes.size(), false);
    for (const auto& n : gltf.nodes)
        for (int c : n.children)
            if (c >= 0 && c < int(child.size())) child[c] = true;
    std::vector<int> roots;
    for (int i = 0; i < int(gltf.nodes.size()); ++i)
        if (!child[i]) roots.push_back(i);
    return roots;
}

// Walks the node tree parents first, with a stack of its own: a file decides
// how deep it is, not the thread's stack.
void AddNodes(const tinygltf::Model& gltf, Reader& reader, Model& model) {
    // A node waiting to be read: its glTF index, its parent's place in model.nodes (-1 for a root)
    // and its depth, counted from 1 at the roots.
    struct Visit {
        int index, parent;
        size_t depth;
    };
    // Both caches last for the whole walk, so that textures and meshes are shared between nodes
    // and not just within one.
    Reader::ImageCache images;
    std::map<int, std::vector<ModelPart>> meshes;
    // Every later walk over the model (its bounds, the look that draws it)
    // visits a shared mesh once for each node that uses it.
    size_t placedVerticesLeft = ModelFile::kMaxPlacedVertices;
    size_t placedPartsLeft = ModelFile::kMaxPlacedParts;
    std::vector<bool> visited(gltf.nodes.size(), false);
    std::vector<Visit> pending;
    const std::vector<int> roots = Roots(gltf, reader);
    // Pushed in reverse because the stack hands out the last one first; the nodes then come out in
    // the file's order. The children below are pushed in the same way.
    for (auto r = roots.rbegin(); r != roots.rend(); ++r)
        pending.push_back({*r, -1, 1});
    while (!pending.empty()) {
        // A copy, because pop_back ends the element's life and the pushes below may move the
        // stack's storage.
        const Visit v = pending.back();
        pending.pop_back();
        if (v.index < 0 || v.index >= int(gltf.nodes.size()))
            reader.Fail("node " + std::to_string(v.index) + " is not there");
        // Besides a cycle, this catches a node with two parents or one listed twice among the
        // roots. Each node is thus read at most once and the walk must end.
        if (visited[v.index])
            reader.Fail("node " + std::to_string(v.index) + " is reached twice (a cycle)");
        if (v.depth > ModelFile::kMaxNodeDepth)
            reader.Fail("its nodes nest deeper than " + std::to_string(ModelFile::kMaxNodeDepth));
        if (model.nodes.size() >= ModelFile::kMaxNodes)
            reader.Fail("has more than " + std::to_string(ModelFile::kMaxNodes) + " nodes");
        visited[v.index] = true;
        const tinygltf::Node& src = gltf.nodes[v.index];
        ModelNode node;
        node.name = src.name.empty() ? "Node " + std::to_string(v.index) : src.name;
        node.parent = v.parent;
        Reader::Place(src, node);
        node.parts = reader.Parts(src.mesh, images, meshes);
        if (node.parts.size() > placedPartsLeft)
            reader.Fail("its nodes place more than " + std::to_string(ModelFile::kMaxPlacedParts) +
                        " parts in all (each one an object of the scene)");
        placedPartsLeft -= node.parts.size();
        for (const ModelPart& part : node.parts) {
            // A mesh of 1,000 vertices used by 50 nodes spends 50,000 here, but only 1,000 of the
            // Reader's own budget.
            if (part.mesh->positions.size() > placedVerticesLeft)
                reader.Fail("its nodes place more than " +
                            std::to_string(ModelFile::kMaxPlacedVertices) +
                            " vertices in all (a mesh counts again for every node that uses it)");
            placedVerticesLeft -= part.mesh->positions.size();
        }
        // Taken before the push, so it is the index this node is about to get. Children are added
        // later, so a parent's index is always below its child's, and BoundsOf relies on that.
        const int self = int(model.nodes.size());
        model.nodes.push_back(std::move(node));
        for (auto c = src.children.rbegin(); c != src.children.rend(); ++c)
            pending.push_back({*c, self, v.depth + 1});
    }
}

// Bounds of every vertex through the node placements.
MeshBounds BoundsOf(const Model& model) {
    std::vector<glm::mat4> world(model.nodes.size());
    // The box starts inside out, so the first vertex sets both corners.
    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& n = model.nodes[i];
        // One forward pass is enough, because a parent stands before its children and its world
        // matrix is already filled in.
        world[i] = (n.parent >= 0 ? world[n.parent] : glm::mat4(1)) * NodeMatrix(n);
        for (const ModelPart& part : n.parts)
            for (const Vector3& p : part.mesh->positions) {
                Vector3 w(world[i] * glm::vec4(p, 1));
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
    }
    return {lo, hi};
}

Model Convert(const tinygltf::Model& gltf, const std::string& name) {
    Reader reader{gltf, name};
    Model model;
    model.name = name;
    AddNodes(gltf, reader, model);
    if (model.PartCount() == 0) reader.Fail("holds no triangle meshes");
    model.bounds = BoundsOf(model);
    // Also catches parts without vertices, whose bounds stay inside out and overflow to infinity
    // when subtracted. Very large models fail too: an extent of 1e20 squares to 1e40 inside
    // length, beyond what a float holds.
    if (!std::isfinite(glm::length(model.bounds.max - model.bounds.min)))
        reader.Fail("its nodes place it at no finite size");
    return model;
}

// The shared end of Load and Parse. `source` must already account for `bytes`; what is spent here
// comes on top. The schema check and the charge for inline data have to run before tinygltf sees
// the bytes.
Model ParseWith(ModelSource& source, const std::string& bytes, bool binary, const std::string& name,
                const std::string& baseDirectory) {
    const auto fail = [&name](const std::string& what) {
        throw ModelFileError(Log::Excerpt(name, 240) + ": " + what);
    };
    // The loader takes its length as an unsigned int, and a larger size would be cut down silently
    // by the casts below.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) fail("is too large");
    ModelSchemaSummary summary;
    try {
        // In a binary file only the JSON chunk goes to the check; a text file is JSON from end to
        // end.
        summary = CheckModelSchema(binary ? GlbJson(bytes) : std::string_view(bytes));
    } catch (const ModelSchemaError& e) {
        fail(e.what());
    }
    try {
        // The reader decodes data: URIs first of all: refused before, not after.
        source.Spend(summary.inlineBytes);
    } catch (const ModelSourceError& e) {
        fail("its data: URIs decode to about " + std::to_string(summary.inlineBytes) +
             " bytes, and the model " + e.what());
    }
    // The loader keeps a plain pointer to this context for its callbacks, so it must stay alive
    // until loading has ended.
    LoadContext context{source, baseDirectory, {}};
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({FileExists, ExpandFilePath, ReadFile, WriteFile, &context});
    loader.SetImageLoader(DecodeImage, &context);
    tinygltf::Model gltf;
    std::string err, warn;
    const bool ok =
        binary ? loader.LoadBinaryFromMemory(&gltf, &err, &warn,
                                             reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<unsigned int>(bytes.size()), baseDirectory)
               : loader.LoadASCIIFromString(&gltf, &err, &warn, bytes.data(),
                                            static_cast<unsigned int>(bytes.size()), baseDirectory);
    // Looked at before `ok`, so a recorded fault stops the load whatever the loader returned, and
    // its more exact message is the one shown.
    if (!context.fault.empty()) fail(context.fault);
    if (!ok) fail(err.empty() ? "is not a glTF 2.0 file" : Log::Excerpt(FirstLine(err), 200));
    return Convert(gltf, name);
}

} // namespace

std::size_t Model::PartCount() const {
    // Counts placements, not distinct parts: a mesh of 2 parts used by 3 nodes counts 6.
    std::size_t n = 0;
    for (const ModelNode& node : nodes)
        n += node.parts.size();
    return n;
}

Model ModelFile::Load(const std::string& path) {
    // The same source reads the model and then the files it names, so they come under one
    // kMaxBytes limit object.
    ModelSource source(Resources::Folder(), kMaxBytes);
    std::string bytes;
    try {
        bytes = source.Read(path);
    } catch (const ModelSourceError& e) {
        throw ModelFileError(Log::Excerpt(path, 240) + ": " + e.what());
    }
    // In any case: a file named on another system may be "Box.Glb".
    std::string ext = std::filesystem::path(path).extension().string();
    // The cast matters: tolower is undefined for negative values other than EOF, and a char above
    // 127 can be negative.
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    const bool binary = ext == ".glb";
    return ParseWith(source, bytes, binary, path,
                     std::filesystem::path(path).parent_path().string());
}

Model ModelFile::Parse(const std::string& bytes, bool binary, const std::string& name,
                       const std::string& baseDirectory) {
    // Without a base directory the source gets an empty folder path in place of the resources
    // folder.
    ModelSource source(baseDirectory.empty() ? std::filesystem::path() : Resources::Folder(),
                       kMaxBytes);
    try {
        // These bytes did not come through source.Read, so they are charged by hand before
        // ParseWith spends more from the same source.
        source.Spend(bytes.size());
    } catch (const ModelSourceError& e) {
        throw ModelFileError(Log::Excerpt(name, 240) + ": " + e.what());
    }
    return ParseWith(source, bytes, binary, name, baseDirectory);
}

} // namespace engine
