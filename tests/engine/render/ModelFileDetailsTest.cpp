// What a model file supplies, checked after loading as carefully as what the
// loader makes: the file's own normals, texture coordinates through a texture
// transform, a file's extension in capitals, the pixel budget of all a model's
// images together, and a file that requires quantized attributes.
#include "engine/platform/Resources.h"
#include "engine/render/ModelFile.h"
#include "support/ModelsFolder.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <unistd.h>

using namespace engine;
using nlohmann::json;

namespace {

std::string Base64(const std::string& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint8_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= uint8_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= uint8_t(bytes[i + 2]);
        out += table[(n >> 18) & 63];
        out += table[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? table[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? table[n & 63] : '=';
    }
    return out;
}

// A one-colour PNG of the given size.
std::string Png(int width, int height) {
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 200);
    std::string out;
    stbi_write_png_to_func(
        [](void* to, void* data, int size) {
            static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
        },
        &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

// One triangle whose attributes are float lists given by the test, each its
// own buffer view and accessor; "material" and more are added as needed.
struct Triangle {
    std::string buffer;
    json j = {{"asset", {{"version", "2.0"}}},
              {"nodes", {{{"mesh", 0}}}},
              {"meshes", {{{"primitives", {{{"attributes", json::object()}}}}}}},
              {"bufferViews", json::array()},
              {"accessors", json::array()}};

    Triangle() { Attribute("POSITION", {0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3"); }
    Triangle& Attribute(const std::string& name, const std::vector<float>& values,
                        const char* type) {
        const size_t offset = buffer.size();
        buffer.append(reinterpret_cast<const char*>(values.data()), values.size() * 4);
        const int index = int(j["accessors"].size());
        j["bufferViews"].push_back(
            {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", values.size() * 4}});
        j["accessors"].push_back(
            {{"bufferView", index}, {"componentType", 5126}, {"count", 3}, {"type", type}});
        if (name == "POSITION") {
            j["accessors"][index]["min"] = {0, 0, 0};
            j["accessors"][index]["max"] = {1, 1, 0};
        }
        j["meshes"][0]["primitives"][0]["attributes"][name] = index;
        return *this;
    }
    // A base-colour texture of one image, `texture` its info (index 0 and more).
    Triangle& Textured(json texture) {
        j["meshes"][0]["primitives"][0]["material"] = 0;
        j["materials"] = {{{"pbrMetallicRoughness", {{"baseColorTexture", texture}}}}};
        j["textures"] = {{{"source", 0}}};
        j["images"] = {{{"uri", "data:image/png;base64," + Base64(Png(1, 1))}}};
        return *this;
    }
    std::string Gltf() const {
        json out = j;
        out["buffers"] = {{{"byteLength", buffer.size()},
                           {"uri", "data:application/octet-stream;base64," + Base64(buffer)}}};
        return out.dump();
    }
    std::string Glb() const {
        json out = j;
        out["buffers"] = {{{"byteLength", buffer.size()}}};
        std::string text = out.dump();
        while (text.size() % 4)
            text += ' ';
        std::string bin = buffer;
        while (bin.size() % 4)
            bin += '\0';
        std::string glb;
        auto u32 = [&glb](uint32_t v) { glb.append(reinterpret_cast<const char*>(&v), 4); };
        u32(0x46546C67);
        u32(2);
        u32(uint32_t(12 + 8 + text.size() + 8 + bin.size()));
        u32(uint32_t(text.size()));
        u32(0x4E4F534A);
        glb += text;
        u32(uint32_t(bin.size()));
        u32(0x004E4942);
        return glb + bin;
    }
};

const MeshData& MeshOf(const Model& model) {
    return *model.nodes.at(0).parts.at(0).mesh;
}

void ExpectNear(const Vector3& got, const Vector3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 2e-6f) << what;
    EXPECT_NEAR(got.y, want.y, 2e-6f) << what;
    EXPECT_NEAR(got.z, want.z, 2e-6f) << what;
}
void ExpectNear(const Vector2& got, const Vector2& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 2e-6f) << what;
    EXPECT_NEAR(got.y, want.y, 2e-6f) << what;
}

// The normals a file gives are kept, not made from the faces: mirrored into
// the engine's axes (z negated) and made unit length; a zero one points up.
TEST(ModelFileDetails, AFilesOwnNormalsAreKeptMirroredAndOfUnitLength) {
    Triangle t;
    t.Attribute("NORMAL", {0, 3, 4, 2, 0, 0, 0, 0, 0}, "VEC3");
    const Model model = ModelFile::Parse(t.Gltf(), false, "normals.gltf");
    const MeshData& mesh = MeshOf(model);
    ASSERT_EQ(mesh.normals.size(), 3u);
    ExpectNear(mesh.normals[0], Vector3(0, 0.6f, -0.8f), "a slanted normal, z mirrored");
    ExpectNear(mesh.normals[1], Vector3(1, 0, 0), "a long normal made unit");
    ExpectNear(mesh.normals[2], Vector3(0, 1, 0), "a zero normal points up");
    // The positions come through mirrored too, and the loader's own normals
    // (without NORMAL) face the mirrored side: -z for this triangle.
    ExpectNear(mesh.positions[1], Vector3(1, 0, 0), "a position");
    const Model made = ModelFile::Parse(Triangle().Gltf(), false, "made.gltf");
    for (const Vector3& n : MeshOf(made).normals)
        ExpectNear(n, Vector3(0, 0, -1), "a made normal");
}

// glTF's order: scale, rotate (counter-clockwise as the image is seen, v
// downwards), then offset; "texCoord" in the transform picks the coordinate set.
TEST(ModelFileDetails, TextureCoordinatesComeThroughTheTextureTransform) {
    const std::vector<float> uvs = {0, 0, 1, 0, 1, 1};
    const float quarter = std::numbers::pi_v<float> / 2;
    const struct {
        const char* what;
        json transform;
        std::vector<Vector2> want;
    } cases[] = {
        {"no transform", nullptr, {{0, 0}, {1, 0}, {1, 1}}},
        {"an offset", {{"offset", {0.5, 0.25}}}, {{0.5f, 0.25f}, {1.5f, 0.25f}, {1.5f, 1.25f}}},
        {"a scale", {{"scale", {2, 3}}}, {{0, 0}, {2, 0}, {2, 3}}},
        {"a quarter turn", {{"rotation", quarter}}, {{0, 0}, {0, -1}, {1, -1}}},
        {"all three",
         {{"offset", {0.5, 0.25}}, {"rotation", quarter}, {"scale", {2, 3}}},
         {{0.5f, 0.25f}, {0.5f, -1.75f}, {3.5f, -1.75f}}},
    };
    for (const auto& c : cases) {
        json texture = {{"index", 0}};
        if (!c.transform.is_null()) texture["extensions"]["KHR_texture_transform"] = c.transform;
        Triangle t;
        t.Attribute("TEXCOORD_0", uvs, "VEC2").Textured(texture);
        const Model model = ModelFile::Parse(t.Gltf(), false, "uv.gltf");
        const MeshData& mesh = MeshOf(model);
        ASSERT_EQ(mesh.uvs.size(), 3u) << c.what;
        for (size_t i = 0; i < 3; ++i)
            ExpectNear(mesh.uvs[i], c.want[i], std::string(c.what) + " " + std::to_string(i));
    }
    // The set the texture names, and the one its transform names over it.
    for (const bool inTransform : {false, true}) {
        Triangle t;
        t.Attribute("TEXCOORD_0", uvs, "VEC2").Attribute("TEXCOORD_1", {9, 9, 8, 8, 7, 7}, "VEC2");
        json texture = {{"index", 0}, {"texCoord", inTransform ? 0 : 1}};
        if (inTransform) texture["extensions"]["KHR_texture_transform"] = {{"texCoord", 1}};
        t.Textured(texture);
        const Model model = ModelFile::Parse(t.Gltf(), false, "sets.gltf");
        ExpectNear(MeshOf(model).uvs[1], Vector2(8, 8),
                   inTransform ? "the transform's set" : "the set");
    }
}

// (Each test keeps its model: a mesh is the model's.)
using ModelFolder = ModelsFolder;

// The form is told by the extension, in any case: ".GLB" and ".Glb" are binary.
TEST_F(ModelFolder, TheExtensionTellsTheFormInAnyCase) {
    const Triangle t;
    for (const char* name : {"a.glb", "b.GLB", "c.Glb"})
        EXPECT_EQ(MeshOf(ModelFile::Load(Write(name, t.Glb()))).positions.size(), 3u) << name;
    for (const char* name : {"a.gltf", "b.GLTF", "c.Gltf"})
        EXPECT_EQ(MeshOf(ModelFile::Load(Write(name, t.Gltf()))).positions.size(), 3u) << name;
    // The binary form under a text name is read as text, and refused.
    EXPECT_THROW(ModelFile::Load(Write("d.gltf", t.Glb())), ModelFileError);
}

// The model's file and the files it names share one byte budget: exactly
// the budget is read, a byte more is not, wherever the byte is.
TEST_F(ModelFolder, TheFileAndTheFilesItNamesShareOneByteBudget) {
    const Triangle t;
    Write("t.bin", t.buffer);
    json j = t.j;
    j["buffers"] = {{{"byteLength", t.buffer.size()}, {"uri", "t.bin"}}};
    const std::string text = j.dump();
    for (const long side : {-1L, 0L, 1L}) {
        const size_t size = size_t(long(ModelFile::kMaxBytes) + side) - t.buffer.size();
        const std::string path = Write("budget.gltf", text + std::string(size - text.size(), ' '));
        if (side > 0) {
            try {
                ModelFile::Load(path);
                ADD_FAILURE() << "a byte over the budget was read";
            } catch (const ModelFileError& e) {
                EXPECT_NE(std::string(e.what()).find("t.bin"), std::string::npos) << e.what();
            }
        } else {
            EXPECT_EQ(MeshOf(ModelFile::Load(path)).positions.size(), 3u) << side;
        }
    }
}

// All the images of a model together may hold twice the pixels of the largest
// one: two of the largest fit, a pixel more does not, whichever image it is in.
TEST(ModelFileDetails, AllAModelsImagesTogetherHaveOneBudget) {
    constexpr int side = 4096;
    static_assert(size_t(side) * side == ModelFile::kMaxImagePixels);
    static_assert(ModelFile::kMaxTotalPixels == 2 * ModelFile::kMaxImagePixels);
    const std::string full = "data:image/png;base64," + Base64(Png(side, side));
    const std::string shorter = "data:image/png;base64," + Base64(Png(side, side - 1));
    const std::string dot = "data:image/png;base64," + Base64(Png(1, 1));
    const struct {
        const char* what;
        std::vector<std::string> images;
        bool fits;
    } cases[] = {
        {"a row under the budget", {full, shorter}, true},
        {"the budget exactly", {full, full}, true},
        {"a pixel over it", {full, full, dot}, false},
        {"a pixel over it, first", {dot, full, full}, false},
        {"one image a row over its own limit",
         {"data:image/png;base64," + Base64(Png(side, side + 1))},
         false},
    };
    for (const auto& c : cases) {
        Triangle t;
        t.Textured({{"index", 0}});
        t.j["images"] = json::array();
        for (const std::string& uri : c.images)
            t.j["images"].push_back({{"uri", uri}});
        if (c.fits) {
            const Model model = ModelFile::Parse(t.Gltf(), false, "images.gltf");
            EXPECT_EQ(model.nodes[0].parts[0].material.image->width, side) << c.what;
        } else {
            try {
                ModelFile::Parse(t.Gltf(), false, "images.gltf");
                ADD_FAILURE() << c.what << ": loaded";
            } catch (const ModelFileError& e) {
                EXPECT_NE(std::string(e.what()).find("pixels"), std::string::npos)
                    << c.what << ": " << e.what();
            }
        }
    }
}

// The seed of the fuzzer that requires quantized attributes, read as a model:
// normalized shorts for positions, bytes for normals, unsigned shorts for uvs.
TEST(ModelFileDetails, AFileRequiringQuantizedAttributesIsRead) {
    std::ifstream in(std::filesystem::path(MODEL_SEEDS_DIR) / "quantized.gltf");
    ASSERT_TRUE(in);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    ASSERT_NE(text.find("\"extensionsRequired\":[\"KHR_mesh_quantization\"]"), std::string::npos);
    const Model model = ModelFile::Parse(text, false, "quantized.gltf");
    const MeshData& mesh = MeshOf(model);
    ASSERT_EQ(mesh.positions.size(), 3u);
    ExpectNear(mesh.positions[0], Vector3(0, 0, 0), "position 0");
    ExpectNear(mesh.positions[1], Vector3(1, 0, 0), "position 1");
    ExpectNear(mesh.positions[2], Vector3(0, 1, 0), "position 2");
    for (const Vector3& n : mesh.normals)
        ExpectNear(n, Vector3(0, 0, -1), "the file's normal, mirrored");
    ExpectNear(mesh.uvs[0], Vector2(0, 0), "uv 0");
    ExpectNear(mesh.uvs[1], Vector2(1, 0), "uv 1");
    ExpectNear(mesh.uvs[2], Vector2(0, 1), "uv 2");
    // A required extension the reader does not know is refused, naming it.
    std::string other = text;
    other.replace(other.rfind("KHR_mesh_quantization"), 21, "KHR_draco_mesh_compression");
    try {
        ModelFile::Parse(other, false, "quantized.gltf");
        ADD_FAILURE() << "loaded";
    } catch (const ModelFileError& e) {
        EXPECT_NE(std::string(e.what()).find("KHR_draco_mesh_compression"), std::string::npos);
    }
}

} // namespace
