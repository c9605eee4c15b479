// Models from glTF files the test writes itself: a .gltf with an embedded
// buffer and texture, and the same model as a .glb. The node tree, the
// placements (turned into left-handed axes), the meshes, the base colour and
// the texture come through; bad files are errors that name the file.
#include "engine/render/ModelFile.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>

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

        std::string png;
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

TEST(ModelFile, ReadsTheNodesMeshesColoursAndTexturesOfBothForms) {
    const CubeFile cube;
    const auto dir = std::filesystem::temp_directory_path() / "cashier-model-test";
    std::filesystem::create_directories(dir);
    for (const auto& [name, bytes] :
         {std::pair{"cube.gltf", cube.Gltf()}, std::pair{"cube.glb", cube.Glb()}}) {
        const auto path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        SCOPED_TRACE(name);
        ExpectTheCube(ModelFile::Load(path));
    }
    std::filesystem::remove_all(dir);
}

TEST(ModelFile, InstantiatesTheNodeTreeWithAMeshRendererPerPart) {
    Engine engine;
    engine.RegisterScene({"Models", 0, [](Scene&) {}});
    engine.LoadSceneNow(0);
    const Model model = ModelFile::Parse(CubeFile().Gltf(), false, "cube");
    Object* root = ModelFile::Instantiate(engine.ActiveScene(), model, nullptr);
    ASSERT_EQ(root->transform().Children().size(), 1u);
    Object& body = root->transform().Children()[0]->gameObject();
    EXPECT_EQ(body.name, "Body");
    ASSERT_EQ(body.transform().Children().size(), 1u);
    Object& lid = body.transform().Children()[0]->gameObject();
    EXPECT_EQ(lid.transform().LocalPosition(), Vector3(0, 1, -2));
    ASSERT_NE(lid.GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(lid.GetComponent<MeshRenderer>()->sharedMesh, model.nodes[1].parts[0].mesh);
}

TEST(ModelFile, BadFilesAreErrorsThatNameTheFileAndTheFault) {
    const CubeFile cube;
    nlohmann::json pastTheEnd = nlohmann::json::parse(cube.Gltf());
    pastTheEnd["accessors"][0]["count"] = 10000;
    nlohmann::json noMeshes = nlohmann::json::parse(cube.Gltf());
    noMeshes["nodes"] = {{{"name", "Empty"}}};
    nlohmann::json cycle = nlohmann::json::parse(cube.Gltf());
    cycle["nodes"][1]["children"] = {0};
    const struct {
        const char* what;
        std::string bytes;
        bool binary;
    } cases[] = {
        {"not JSON", "this is not a model", false},
        {"not glTF 2.0", R"({"asset": {"version": "1.0"}})", false},
        {"a truncated .glb", cube.Glb().substr(0, 40), true},
        {"an accessor past its buffer", pastTheEnd.dump(), false},
        {"no meshes", noMeshes.dump(), false},
        {"a node cycle", cycle.dump(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ModelFile::Parse(c.bytes, c.binary, "Models/broken.gltf");
            ADD_FAILURE() << "read without an error";
        } catch (const ModelFileError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Models/broken.gltf: ", 0), 0u) << e.what();
            EXPECT_GT(std::strlen(e.what()), std::strlen("Models/broken.gltf: ")) << e.what();
        }
    }
    EXPECT_THROW(ModelFile::Load("/nonexistent/model.glb"), ModelFileError);
}

} // namespace
