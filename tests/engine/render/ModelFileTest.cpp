// Models from glTF files the test writes itself: a .gltf with an embedded
// buffer and texture, and the same model as a .glb. The node tree, the
// placements (turned into left-handed axes), the meshes, the base colour and
// the texture come through; strips and fans become triangles wound the same
// way; a model's left stays left and its texture reads the right way. Bad and
// hostile files are one error that names the file and the fault, with nothing
// read outside the resources folder and nothing allocated for what is not there.
#include "engine/render/ModelFile.h"
#include "engine/core/Engine.h"
#include "engine/platform/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelObjects.h"
#include "support/ModelsFolder.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;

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

template <class T> void Append(std::string& buffer, const std::vector<T>& values) {
    buffer.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

// A unit cube (glTF's right-handed axes, counter-clockwise fronts), a 2 x 2 red
// and white texture, and two nodes: "Body" with the cube, and its child "Lid"
// moved by (0, 1, 2) and sharing the cube.
struct CubeFile {
    std::string buffer;
    std::string png;
    nlohmann::json json;

    CubeFile() {
        std::vector<float> positions, uvs;
        std::vector<uint16_t> indices;
        // Each face: a normal n and two axes u, v with u x v = n, corners wound counter-clockwise.
        const int faces[6][3][3] = {
            {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
            {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
            {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
        for (const auto& f : faces) {
            const uint16_t first = uint16_t(positions.size() / 3);
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& c : corners) {
                for (int k = 0; k < 3; ++k)
                    positions.push_back(0.5f * f[0][k] + 0.5f * c[0] * f[1][k] +
                                        0.5f * c[1] * f[2][k]);
                uvs.push_back(0.5f + 0.5f * c[0]);
                uvs.push_back(0.5f + 0.5f * c[1]);
            }
            for (uint16_t k : {0, 1, 2, 0, 2, 3})
                indices.push_back(first + k);
        }
        Append(buffer, positions);
        const size_t uvOffset = buffer.size();
        Append(buffer, uvs);
        const size_t indexOffset = buffer.size();
        Append(buffer, indices);
        const size_t count = positions.size() / 3;

        const uint8_t pixels[16] = {255, 0,   0,   255, 255, 255, 255, 255,
                                    255, 255, 255, 255, 255, 0,   0,   255};
        stbi_write_png_to_func(
            [](void* out, void* data, int size) {
                static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
            },
            &png, 2, 2, 4, pixels, 8);

        json = {
            {"asset", {{"version", "2.0"}}},
            {"scene", 0},
            {"scenes", {{{"nodes", {0}}}}},
            {"nodes",
             {{{"name", "Body"}, {"mesh", 0}, {"children", {1}}},
              {{"name", "Lid"}, {"mesh", 0}, {"translation", {0, 1, 2}}}}},
            {"meshes",
             {{{"primitives",
                {{{"attributes", {{"POSITION", 0}, {"TEXCOORD_0", 1}}},
                  {"indices", 2},
                  {"material", 0}}}}}}},
            {"materials",
             {{{"pbrMetallicRoughness",
                {{"baseColorFactor", {0.5, 0.25, 1.0, 1.0}},
                 {"baseColorTexture", {{"index", 0}}}}}}}},
            {"textures", {{{"source", 0}}}},
            {"images", {{{"uri", "data:image/png;base64," + Base64(png)}}}},
            {"buffers", {{{"byteLength", buffer.size()}}}},
            {"bufferViews",
             {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", uvOffset}},
              {{"buffer", 0}, {"byteOffset", uvOffset}, {"byteLength", indexOffset - uvOffset}},
              {{"buffer", 0},
               {"byteOffset", indexOffset},
               {"byteLength", buffer.size() - indexOffset}}}},
            {"accessors",
             {{{"bufferView", 0},
               {"componentType", 5126},
               {"count", count},
               {"type", "VEC3"},
               {"min", {-0.5, -0.5, -0.5}},
               {"max", {0.5, 0.5, 0.5}}},
              {{"bufferView", 1}, {"componentType", 5126}, {"count", count}, {"type", "VEC2"}},
              {{"bufferView", 2},
               {"componentType", 5123},
               {"count", indices.size()},
               {"type", "SCALAR"}}}},
        };
    }

    std::string Gltf() const {
        nlohmann::json j = json;
        j["buffers"][0]["uri"] = "data:application/octet-stream;base64," + Base64(buffer);
        return j.dump();
    }

    std::string Glb() const {
        std::string text = json.dump();
        while (text.size() % 4)
            text += ' ';
        std::string bin = buffer;
        while (bin.size() % 4)
            bin += '\0';
        std::string out;
        auto u32 = [&out](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
        u32(0x46546C67); // "glTF"
        u32(2);
        u32(uint32_t(12 + 8 + text.size() + 8 + bin.size()));
        u32(uint32_t(text.size()));
        u32(0x4E4F534A); // "JSON"
        out += text;
        u32(uint32_t(bin.size()));
        u32(0x004E4942); // "BIN"
        out += bin;
        return out;
    }
};

float SignedVolume(const MeshData& m) {
    double v = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        v += glm::dot(m.positions[m.indices[i]],
                      glm::cross(m.positions[m.indices[i + 1]], m.positions[m.indices[i + 2]])) /
             6.0;
    return float(v);
}

void ExpectTheCube(const Model& model) {
    ASSERT_EQ(model.nodes.size(), 2u);
    EXPECT_EQ(model.nodes[0].name, "Body");
    EXPECT_EQ(model.nodes[0].parent, -1);
    EXPECT_EQ(model.nodes[1].name, "Lid");
    EXPECT_EQ(model.nodes[1].parent, 0);
    // glTF's +z towards the viewer is the engine's -z.
    EXPECT_EQ(model.nodes[1].position, Vector3(0, 1, -2));
    ASSERT_EQ(model.PartCount(), 2u);
    const ModelPart& part = model.nodes[0].parts[0];
    EXPECT_EQ(part.mesh->TriangleCount(), 12u);
    // Still wound outwards after the mirroring, with normals made for it.
    EXPECT_NEAR(SignedVolume(*part.mesh), 1.0f, 1e-5f);
    EXPECT_EQ(part.mesh->normals.size(), part.mesh->positions.size());
    EXPECT_EQ(part.material.color, Color(0.5f, 0.25f, 1.0f, 1.0f));
    ASSERT_TRUE(part.material.image);
    EXPECT_EQ(part.material.image->width, 2);
    EXPECT_EQ(part.material.image->pixels[0], 255); // the red corner
    EXPECT_EQ(part.material.image->pixels[1], 0);
    // The nodes share their mesh and texture.
    EXPECT_EQ(model.nodes[1].parts[0].mesh, part.mesh);
    EXPECT_EQ(model.nodes[1].parts[0].material.image, part.material.image);
    EXPECT_EQ(model.bounds.min, Vector3(-0.5f, -0.5f, -2.5f));
    EXPECT_EQ(model.bounds.max, Vector3(0.5f, 1.5f, 0.5f));
}

using ResourcesFolder = ModelsFolder;

using ModelFileLoad = ResourcesFolder;

TEST_F(ModelFileLoad, ReadsTheNodesMeshesColoursAndTexturesOfBothForms) {
    const CubeFile cube;
    for (const auto& [name, bytes] :
         {std::pair{"cube.gltf", cube.Gltf()}, std::pair{"cube.glb", cube.Glb()}}) {
        SCOPED_TRACE(name);
        ExpectTheCube(ModelFile::Load(Write(name, bytes)));
    }
    // The separate form: the buffer and the image beside the model.
    nlohmann::json separate = cube.json;
    separate["buffers"][0]["uri"] = "cube.bin";
    separate["images"][0]["uri"] = "cube%20face.png"; // a URI, escaped
    Write("cube.bin", cube.buffer);
    Write("cube face.png", cube.png);
    ExpectTheCube(ModelFile::Load(Write("separate.gltf", separate.dump())));
}

TEST(ModelFile, InstantiatesTheNodeTreeWithAMeshRendererPerPart) {
    Engine engine;
    engine.RegisterScene({"Models", 0, [](Scene&) {}});
    engine.LoadSceneNow(0);
    const Model model = ModelFile::Parse(CubeFile().Gltf(), false, "cube");
    Object* root = InstantiateModel(engine.ActiveScene(), model, nullptr);
    ASSERT_EQ(root->transform().Children().size(), 1u);
    Object& body = root->transform().Children()[0]->gameObject();
    EXPECT_EQ(body.name, "Body");
    ASSERT_EQ(body.transform().Children().size(), 1u);
    Object& lid = body.transform().Children()[0]->gameObject();
    EXPECT_EQ(lid.transform().LocalPosition(), Vector3(0, 1, -2));
    ASSERT_NE(lid.GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(lid.GetComponent<MeshRenderer>()->sharedMesh, model.nodes[1].parts[0].mesh);
}

void ExpectRefused(const std::function<Model()>& load, const std::string& name,
                   const std::string& fault) {
    try {
        load();
        ADD_FAILURE() << "read without an error";
    } catch (const ModelFileError& e) {
        const std::string text = e.what();
        EXPECT_EQ(text.rfind(name + ": ", 0), 0u) << text;
        EXPECT_NE(text.find(fault), std::string::npos) << text;
    }
}

nlohmann::json Edited(const std::string& pointer, const nlohmann::json& value) {
    nlohmann::json j = nlohmann::json::parse(CubeFile().Gltf());
    j[nlohmann::json::json_pointer(pointer)] = value;
    return j;
}

// Only a PNG's signature and header: what is checked before decoding.
std::string PngHeader(uint32_t width, uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    auto be = [&png](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            png += char((v >> s) & 0xff);
    };
    be(13);
    png += "IHDR";
    be(width);
    be(height);
    png += std::string("\x08\x06\x00\x00\x00", 5);
    be(0); // the checksum is not looked at before the size
    return png + std::string(64, '\0');
}

// A chain of `n` nodes, each the child of the one before; the last holds the cube.
nlohmann::json Chain(int n) {
    nlohmann::json j = nlohmann::json::parse(CubeFile().Gltf());
    j["nodes"] = nlohmann::json::array();
    for (int i = 0; i < n; ++i)
        j["nodes"].push_back(i + 1 < n ? nlohmann::json{{"children", {i + 1}}}
                                       : nlohmann::json{{"mesh", 0}});
    return j;
}

TEST(ModelFile, CraftedFilesAreOneErrorNamingTheFileAndTheFault) {
    const CubeFile cube;
    std::string deep = R"({"asset": {"version": "2.0"}, "extras": )";
    deep += std::string(100000, '[') + std::string(100000, ']') + "}";
    std::string bigCount = cube.Glb(); // the count is in the JSON chunk: same length, other digits
    bigCount.replace(bigCount.find("\"count\":24"), 10, "\"count\":99");
    std::string glbCut = cube.Glb();
    const uint32_t huge = 0xfffffff0u;
    std::memcpy(glbCut.data() + 12, &huge, 4);
    const struct {
        const char* what;
        std::string bytes;
        bool binary;
        const char* fault;
    } cases[] = {
        {"not JSON", "this is not a model", false, "is not JSON"},
        {"a number beyond a double", R"({"asset": {"version": "2.0"}, "scene": 1e400})", false,
         "holds a number out of range"},
        {"not glTF 2.0", R"({"asset": {"version": "1.0"}})", false, "only glTF 2.0 is read"},
        {"a truncated .glb", cube.Glb().substr(0, 40), true, "cut short"},
        {"a .glb whose JSON chunk claims 4 GB", glbCut, true, "cut short"},
        {"a .glb accessor past its buffer view", bigCount, true, "reads past the end"},
        {"very deep JSON", deep, false, "is nested more than"},
        {"an offset near 2^64", Edited("/accessors/0/byteOffset", 18446744073709551000ull).dump(),
         false, "accessors[0].byteOffset: expected a whole number"},
        {"an index offset that overflows", Edited("/accessors/2/byteOffset", 2147483647).dump(),
         false, "indices (accessor 2) reads past the end"},
        {"a view offset past the buffer", Edited("/bufferViews/0/byteOffset", 2147483000).dump(),
         false, "bufferViews[0]: reaches past the end of buffer 0"},
        {"a count of 10^8", Edited("/accessors/0/count", 100000000).dump(), false,
         "POSITION (accessor 0) reads past the end"},
        {"a stride shorter than the elements", Edited("/bufferViews/0/byteStride", 4).dump(), false,
         "stride shorter"},
        {"a buffer view that is not there", Edited("/accessors/0/bufferView", 9).dump(), false,
         "names a buffer view that is not there"},
        {"a buffer that is not there", Edited("/bufferViews/1/buffer", 3).dump(), false,
         "bufferViews[1].buffer: names a buffer that is not there"},
        {"an accessor that is not there", Edited("/meshes/0/primitives/0/indices", 7).dump(), false,
         "accessor out of bounds"},
        {"an index past the vertices", Edited("/accessors/0/count", 20).dump(), false,
         "past the 20 vertices"},
        {"the wrong accessor type", Edited("/accessors/1/type", "VEC3").dump(), false,
         "TEXCOORD_0 (accessor 1) has the wrong type"},
        {"a text for a number", Edited("/nodes/1/translation/1", "up").dump(), false,
         "nodes[1].translation[1]: expected a finite number"},
        {"a node cycle", Edited("/nodes/1/children", {0}).dump(), false, "(a cycle)"},
        {"a node that is not there", Edited("/nodes/1/children", {5}).dump(), false,
         "node 5 is not there"},
        {"no meshes", Edited("/nodes", {{{"name", "Empty"}}}).dump(), false,
         "holds no triangle meshes"},
        {"a scene that is not there", Edited("/scene", 3).dump(), false, "scene 3 is not there"},
        {"points", Edited("/meshes/0/primitives/0/mode", 0).dump(), false, "draws points"},
        {"lines", Edited("/meshes/0/primitives/0/mode", 3).dump(), false, "draws lines"},
        {"Draco", Edited("/extensionsRequired", {"KHR_draco_mesh_compression"}).dump(), false,
         "needs the extension 'KHR_draco_mesh_compression'"},
        {"an image whose PNG chunk claims 2 GB",
         Edited("/images/0/uri",
                "data:image/png;base64," +
                    Base64(PngHeader(4, 4).substr(0, 33) + std::string("\x7f\xff\xff\xf0IDAT", 8) +
                           std::string(32, '\0')))
             .dump(),
         false, "has a PNG chunk longer than the file"},
        {"an image of 16384 x 16384",
         Edited("/images/0/uri", "data:image/png;base64," + Base64(PngHeader(16384, 16384))).dump(),
         false, "is 16384 x 16384 pixels"},
        {"an image that is no image",
         Edited("/images/0/uri", "data:image/png;base64," + Base64("GIF89a")).dump(), false,
         "image 0 is not a PNG or JPEG image"},
        {"a nest of 100 nodes", Chain(100).dump(), false, "nest deeper than 64"},
        {"20000 nodes", Chain(20000).dump(), false, "nodes: more than 10000 entries"},
        {"a file from memory naming a file", Edited("/buffers/0/uri", "cube.bin").dump(), false,
         "file cube.bin names a file, but no folder may be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused([&] { return ModelFile::Parse(c.bytes, c.binary, "Models/broken.gltf"); },
                      "Models/broken.gltf", c.fault);
    }
}

// The header of a progressive JPEG of `width` x `height` and `scans` scans,
// each with a byte of entropy-coded data: what is looked at before decoding.
std::string ProgressiveJpeg(int width, int height, int scans) {
    std::string jpeg = "\xff\xd8";
    jpeg += std::string("\xff\xc2\x00\x0b\x08", 5);
    jpeg += {char(height >> 8), char(height & 0xff), char(width >> 8), char(width & 0xff)};
    jpeg += std::string("\x01\x01\x11\x00", 4);
    for (int i = 0; i < scans; ++i)
        jpeg += std::string("\xff\xda\x00\x08\x01\x01\x00\x00\x00\x00\x55", 11);
    return jpeg + "\xff\xd9";
}

// The cube's mesh placed by `nodes` nodes, its positions `vertices` zeros
// (an accessor without a buffer view): no bytes, but as many vertices to walk.
nlohmann::json PlacedManyTimes(int nodes, int vertices) {
    nlohmann::json j = nlohmann::json::parse(CubeFile().Gltf());
    j["accessors"].push_back({{"count", vertices}, {"componentType", 5126}, {"type", "VEC3"}});
    j["meshes"] = {{{"primitives", {{{"attributes", {{"POSITION", j["accessors"].size() - 1}}}}}}}};
    j["nodes"] = nlohmann::json::array();
    for (int i = 0; i < nodes; ++i)
        j["nodes"].push_back({{"mesh", 0}, {"translation", {i, 0, 0}}});
    j.erase("scenes");
    j.erase("scene");
    return j;
}

// A mesh of `parts` primitives of three vertices each, placed by `nodes` nodes.
nlohmann::json ManyParts(int parts, int nodes) {
    nlohmann::json j = PlacedManyTimes(nodes, 3);
    nlohmann::json& primitives = j["meshes"][0]["primitives"];
    while (int(primitives.size()) < parts)
        primitives.push_back(primitives[0]);
    return j;
}

// Files small enough for every size limit that would still take minutes or
// gigabytes: refused before the work, with one message naming the bound.
TEST(ModelFile, WorkBombsAreRefusedBeforeTheWork) {
    const auto image = [](const std::string& bytes) {
        return Edited("/images/0/uri", "data:image/jpeg;base64," + Base64(bytes)).dump();
    };
    // 40 MB of a data: buffer, which would decode to 30 MB past the model's 64 MB with its text.
    nlohmann::json inlined = nlohmann::json::parse(CubeFile().Gltf());
    inlined["buffers"][0]["uri"] =
        "data:application/octet-stream;base64," + std::string(40 << 20, 'A');
    const struct {
        const char* what;
        std::string bytes;
        const char* fault;
    } cases[] = {
        {"a JPEG's refinement scan repeated", image(ProgressiveJpeg(64, 64, 65)),
         "image 0 is a JPEG of 65 scans"},
        {"a large JPEG of many scans", image(ProgressiveJpeg(4096, 4096, 17)),
         "is a JPEG of 17 scans, more work"},
        {"a PNG larger than the decoder holds",
         Edited("/images/0/uri", "data:image/png;base64," + Base64(PngHeader(65535, 65535))).dump(),
         "is 65535 x 65535 pixels, more than any image"},
        {"a mesh placed by many nodes", PlacedManyTimes(50, 99999).dump(),
         "place more than 4194304 vertices in all"},
        {"a mesh of many parts placed by many nodes", ManyParts(100, 300).dump(),
         "place more than 20000 parts in all"},
        {"a large data: buffer", inlined.dump(), "its data: URIs decode to about"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused([&] { return ModelFile::Parse(c.bytes, false, "Models/bomb.gltf"); },
                      "Models/bomb.gltf", c.fault);
    }
    // Just within the bound, the same mesh is read.
    EXPECT_NO_THROW(ModelFile::Parse(PlacedManyTimes(40, 99999).dump(), false, "Models/ok.gltf"));
}

std::string EncodedImage(int channels, const std::vector<uint8_t>& pixels, bool jpeg = false) {
    std::string out;
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
    };
    const int side = jpeg ? 8 : 1;
    std::vector<uint8_t> image;
    for (int i = 0; i < side * side; ++i)
        image.insert(image.end(), pixels.begin(), pixels.end());
    if (jpeg)
        stbi_write_jpg_to_func(append, &out, side, side, channels, image.data(), 95);
    else
        stbi_write_png_to_func(append, &out, side, side, channels, image.data(), side * channels);
    return "data:image/" + std::string(jpeg ? "jpeg" : "png") + ";base64," + Base64(out);
}

// Images of every layout an exporter writes come out as 8-bit RGBA.
TEST(ModelFile, EveryImageLayoutBecomesEightBitRgba) {
    const struct {
        const char* what;
        std::string uri;
        std::array<int, 4> first; // the first pixel
        int tolerance;
    } cases[] = {
        {"grey", EncodedImage(1, {200}), {200, 200, 200, 255}, 0},
        {"grey and alpha", EncodedImage(2, {200, 100}), {200, 200, 200, 100}, 0},
        {"RGB", EncodedImage(3, {255, 0, 0}), {255, 0, 0, 255}, 0},
        {"RGBA", EncodedImage(4, {255, 0, 0, 128}), {255, 0, 0, 128}, 0},
        {"JPEG", EncodedImage(3, {255, 0, 0}, true), {255, 0, 0, 255}, 8},
        // Written by hand: stb writes neither palettes nor 16 bits.
        {"palette",
         "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAMAAABFaP0WAAAABlBMVEX/AAD///"
         "9BHTQRAAAADElEQVR4nGNgYARCAAAMAAMrY8tQAAAAAElFTkSuQmCC",
         {255, 0, 0, 255},
         0},
        {"16-bit RGB",
         "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAIAAAACEAIAAACtREYwAAAAFElEQVR4nGP4/"
         "58BCP6DAZSCCAEA10IP8W7ZRB0AAAAASUVORK5CYII=",
         {255, 0, 0, 255},
         0},
        {"16-bit grey and alpha",
         "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABEAQAAADljNBBAAAADUlEQVR4nGNoaPj/"
         "HwAGggL/s75RMwAAAABJRU5ErkJggg==",
         {128, 128, 128, 255},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Model m = ModelFile::Parse(Edited("/images/0/uri", c.uri).dump(), false, "cube");
        const TextureRef& image = m.nodes[0].parts[0].material.image;
        ASSERT_TRUE(image && image->Valid());
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(image->pixels[k], c.first[k], c.tolerance) << k;
    }
}

// Exporters write uvs past 0..1 for textures that tile: glTF repeats unless
// the texture's sampler says otherwise.
TEST(ModelFile, TexturesWrapAsTheirSamplersSay) {
    const Model plain = ModelFile::Parse(CubeFile().Gltf(), false, "cube");
    EXPECT_EQ(plain.nodes[0].parts[0].material.image->wrapU, Texture::Wrap::Repeat);
    nlohmann::json sampled = Edited("/samplers", {{{"wrapS", 33071}, {"wrapT", 33648}}});
    sampled["textures"][0]["sampler"] = 0;
    const Model m = ModelFile::Parse(sampled.dump(), false, "cube");
    EXPECT_EQ(m.nodes[0].parts[0].material.image->wrapU, Texture::Wrap::Clamp);
    EXPECT_EQ(m.nodes[0].parts[0].material.image->wrapV, Texture::Wrap::Mirror);
}

using ModelFileSources = ResourcesFolder;

// The model and the files it names: only regular files inside the resources
// folder, looked at before they are opened.
TEST_F(ModelFileSources, OnlyRegularFilesInsideTheResourcesFolderAreRead) {
    const CubeFile cube;
    const auto outside = std::filesystem::temp_directory_path() /
                         ("cashier-model-outside-" + std::to_string(::getpid()));
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "cube.bin", std::ios::binary) << cube.buffer;
    std::ofstream(outside / "cube.gltf") << cube.Gltf();
    std::filesystem::create_symlink(outside / "cube.bin", folder / "Models" / "link.bin");
    std::filesystem::create_symlink(outside / "cube.gltf", folder / "Models" / "link.gltf");
    ASSERT_EQ(::mkfifo((folder / "Models" / "fifo.bin").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((folder / "Models" / "fifo.gltf").c_str(), 0644), 0);
    // Larger than a model may be, without taking the disk's room.
    std::filesystem::resize_file(Write("huge.glb", ""), ModelFile::kMaxBytes + 1);

    const auto withBuffer = [&cube](const std::string& uri) {
        nlohmann::json j = cube.json;
        j["buffers"][0]["uri"] = uri;
        return j.dump();
    };
    const struct {
        const char* what;
        std::string model; // a file written under Models/, or a path to load as it is
        const char* fault;
    } cases[] = {
        {"a buffer up and out", Write("up.gltf", withBuffer("../../../../etc/passwd")),
         "file ../../../../etc/passwd is outside the resources folder"},
        {"an absolute buffer", Write("absolute.gltf", withBuffer("/etc/passwd")), "/etc/passwd"},
        {"a buffer linked out", Write("linked.gltf", withBuffer("link.bin")),
         "file link.bin is outside the resources folder"},
        {"a FIFO buffer", Write("fifo-buffer.gltf", withBuffer("fifo.bin")),
         "file fifo.bin is not a regular file"},
        {"a missing buffer", Write("missing.gltf", withBuffer("nowhere.bin")),
         "file nowhere.bin cannot be found"},
        {"a model outside", (outside / "cube.gltf").string(), "is outside the resources folder"},
        {"a model linked out", (folder / "Models" / "link.gltf").string(),
         "is outside the resources folder"},
        {"a FIFO model", (folder / "Models" / "fifo.gltf").string(), "is not a regular file"},
        {"a folder", (folder / "Models").string(), "is not a regular file"},
        {"a model too large", (folder / "Models" / "huge.glb").string(), "bytes, more than"},
        {"no model", (folder / "Models" / "none.glb").string(), "cannot be found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused([&] { return ModelFile::Load(c.model); }, c.model, c.fault);
    }
    std::filesystem::remove_all(outside);
}

// A quad of two triangles in glTF's xy plane, facing +z (its front), given as a
// list, a strip or a fan, with or without indices of each width.
std::string Quad(int mode, int indexType) {
    // Corners in the order each mode needs to make the same two triangles.
    const std::vector<std::array<float, 3>> corners =
        mode == 4 ? std::vector<std::array<float, 3>>{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0},
                                                      {-1, -1, 0}, {1, 1, 0},  {-1, 1, 0}}
        : mode == 5
            ? std::vector<std::array<float, 3>>{{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}}
            : std::vector<std::array<float, 3>>{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    std::string buffer;
    for (const auto& c : corners)
        Append(buffer, std::vector<float>(c.begin(), c.end()));
    nlohmann::json primitive = {{"attributes", {{"POSITION", 0}}}, {"mode", mode}};
    nlohmann::json accessors = {
        {{"bufferView", 0}, {"componentType", 5126}, {"count", corners.size()}, {"type", "VEC3"}}};
    nlohmann::json views = {{{"buffer", 0}, {"byteLength", buffer.size()}}};
    if (indexType) {
        const size_t offset = buffer.size();
        for (uint32_t i = 0; i < corners.size(); ++i) {
            if (indexType == 5121) Append(buffer, std::vector<uint8_t>{uint8_t(i)});
            if (indexType == 5123) Append(buffer, std::vector<uint16_t>{uint16_t(i)});
            if (indexType == 5125) Append(buffer, std::vector<uint32_t>{i});
        }
        views.push_back(
            {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", buffer.size() - offset}});
        accessors.push_back({{"bufferView", 1},
                             {"componentType", indexType},
                             {"count", corners.size()},
                             {"type", "SCALAR"}});
        primitive["indices"] = 1;
    }
    return nlohmann::json{{"asset", {{"version", "2.0"}}},
                          {"nodes", {{{"mesh", 0}}}},
                          {"meshes", {{{"primitives", {primitive}}}}},
                          {"buffers",
                           {{{"byteLength", buffer.size()},
                             {"uri", "data:application/octet-stream;base64," + Base64(buffer)}}}},
                          {"bufferViews", views},
                          {"accessors", accessors}}
        .dump();
}

Vector3 FaceNormal(const MeshData& m, size_t triangle) {
    const Vector3 a = m.positions[m.indices[3 * triangle]];
    return glm::normalize(glm::cross(m.positions[m.indices[3 * triangle + 1]] - a,
                                     m.positions[m.indices[3 * triangle + 2]] - a));
}

TEST(ModelFile, StripsAndFansBecomeTrianglesWoundLikeAList) {
    const Model list = ModelFile::Parse(Quad(4, 0), false, "list");
    const Vector3 front = FaceNormal(*list.nodes[0].parts[0].mesh, 0);
    for (int mode : {4, 5, 6})
        for (int indexType : {0, 5121, 5123, 5125}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", indices " + std::to_string(indexType));
            const Model m = ModelFile::Parse(Quad(mode, indexType), false, "quad");
            const MeshData& mesh = *m.nodes[0].parts[0].mesh;
            ASSERT_EQ(mesh.TriangleCount(), 2u);
            for (size_t t = 0; t < 2; ++t)
                EXPECT_NEAR(glm::dot(FaceNormal(mesh, t), front), 1.0f, 1e-5f);
        }
}

// A flag on a pole, seen from the front: the pole on the viewer's left, the flag
// to its right, upwards, and a texture whose left half is red. glTF's front is +z
// with the viewer's left at -x; the engine's cameras look along +z, so the front
// becomes -z and the viewer's left stays -x.
TEST(ModelFile, AModelsLeftStaysLeftAndItsTextureReadsTheRightWay) {
    const CubeFile cube; // for its 2 x 2 texture: red at the top left
    std::string buffer;
    // The flag: a quad from x = 0 to 2, y = 1 to 2, uvs from the image's top left.
    Append(buffer, std::vector<float>{0, 2, 0, 0, 1, 0, 2, 1, 0, 2, 2, 0});
    Append(buffer, std::vector<float>{0, 0, 0, 1, 1, 1, 1, 0});
    Append(buffer, std::vector<uint16_t>{0, 1, 2, 0, 2, 3});
    nlohmann::json j = cube.json;
    j["nodes"] = {{{"name", "Flag"}, {"mesh", 0}, {"rotation", {0, 0.7071068, 0, 0.7071068}}}};
    j["buffers"] = {{{"byteLength", buffer.size()},
                     {"uri", "data:application/octet-stream;base64," + Base64(buffer)}}};
    j["bufferViews"] = {{{"buffer", 0}, {"byteLength", 48}},
                        {{"buffer", 0}, {"byteOffset", 48}, {"byteLength", 32}},
                        {{"buffer", 0}, {"byteOffset", 80}, {"byteLength", 12}}};
    j["accessors"] = {
        {{"bufferView", 0}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}},
        {{"bufferView", 1}, {"componentType", 5126}, {"count", 4}, {"type", "VEC2"}},
        {{"bufferView", 2}, {"componentType", 5123}, {"count", 6}, {"type", "SCALAR"}}};
    const Model model = ModelFile::Parse(j.dump(), false, "flag");
    const MeshData& flag = *model.nodes[0].parts[0].mesh;
    // Its front faces the engine's cameras (towards -z), by winding and by normal.
    EXPECT_NEAR(glm::dot(FaceNormal(flag, 0), Vector3(0, 0, -1)), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(flag.normals[0], Vector3(0, 0, -1)), 1.0f, 1e-5f);
    for (size_t i = 0; i < 4; ++i) {
        // The image's left column at the flag's left (smaller x), its top row at the top.
        EXPECT_EQ(flag.uvs[i].x == 0, flag.positions[i].x == 0) << i;
        EXPECT_EQ(flag.uvs[i].y == 0, flag.positions[i].y == 2) << i;
    }
    // Turned a quarter about +y in glTF (its front from +z to +x): the same turn
    // in the engine's axes, the front from -z to +x.
    const Vector3 turned = model.nodes[0].rotation * Vector3(0, 0, -1);
    EXPECT_NEAR(glm::dot(turned, Vector3(1, 0, 0)), 1.0f, 1e-5f);
}

} // namespace
