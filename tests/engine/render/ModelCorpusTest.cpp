// The glTF 2.0 samples of Debian's assimp-testmodels (its glTF2 folder): files
// from several exporters in the separate, embedded and binary forms, and a set
// of broken ones. Every valid sample loads with its parts, size and texture;
// every broken one is one ModelFileError naming the file and the fault. Every
// sample of the folder is listed here, so that a new one is not passed over.
#include "engine/platform/Resources.h"
#include "engine/render/ModelFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Serves both as the resources folder during these tests and as the front of each path given to
// the loader. The table's entries are relative to it.
const fs::path kCorpus = "/usr/share/assimp/models/glTF2";

// A set fault marks the sample as one to refuse, and then parts, size and textureWidth are not
// compared. The two pointers own nothing, so the text they point to must outlive the sample.
struct Sample {
    const char* file;
    // Loads: its parts, the size of its bounds and the first texture's width (0: none).
    size_t parts = 0;
    Vector3 size{0};
    int textureWidth = 0;
    // Refused: words of the fault.
    const char* fault = nullptr;
};

// Leaving textureWidth at 0 is itself a check: the test then expects that no part has an image,
// not that the width does not matter.
Sample Loads(const char* file, size_t parts, Vector3 size, int textureWidth = 0) {
    return {file, parts, size, textureWidth, nullptr};
}

// The zeros only fill the fields, since the test moves on to the next sample before it would
// compare them.
Sample Refused(const char* file, const char* fault) {
    return {file, 0, Vector3(0), 0, fault};
}

const std::string kPrimitiveMode = "glTF-Asset-Generator/Mesh_PrimitiveMode/Mesh_PrimitiveMode_";

std::vector<Sample> Samples() {
    // Static because the samples keep only c_str() pointers into these strings: with an ordinary
    // local array those pointers would dangle once the function returned. The position in the
    // array is the number in the file name, so modes[7] ends in "07.gltf".
    static const std::string modes[16] = {
        kPrimitiveMode + "00.gltf", kPrimitiveMode + "01.gltf", kPrimitiveMode + "02.gltf",
        kPrimitiveMode + "03.gltf", kPrimitiveMode + "04.gltf", kPrimitiveMode + "05.gltf",
        kPrimitiveMode + "06.gltf", kPrimitiveMode + "07.gltf", kPrimitiveMode + "08.gltf",
        kPrimitiveMode + "09.gltf", kPrimitiveMode + "10.gltf", kPrimitiveMode + "11.gltf",
        kPrimitiveMode + "12.gltf", kPrimitiveMode + "13.gltf", kPrimitiveMode + "14.gltf",
        kPrimitiveMode + "15.gltf"};
    std::vector<Sample> samples = {
        // Binary, with a hundred parts of many materials.
        Loads("2CylinderEngine-glTF-Binary/2CylinderEngine.glb", 115, {743.384f, 273.013f, 268}),
        Loads("BoxBadNormals-glTF-Binary/BoxBadNormals.glb", 1, {1, 1, 1}),
        Loads("BoxTexcoords-glTF/boxTexcoords.gltf", 1, {2, 2, 2}, 256),     // RGBA PNG
        Loads("BoxTextured-glTF-Binary/BoxTextured.glb", 1, {1, 1, 1}, 211), // palette PNG
        Loads("BoxTextured-glTF-Embedded/BoxTextured.gltf", 1, {1, 1, 1}, 211),
        Loads("BoxTextured-glTF-pbrSpecularGlossiness/BoxTextured.gltf", 1, {1, 1, 1}, 211),
        Loads("BoxTextured-glTF-techniqueWebGL/BoxTextured.gltf", 1, {1, 1, 1}),
        Loads("BoxTextured-glTF/BoxTextured.gltf", 1, {1, 1, 1}, 211),
        Refused("BoxWithInfinites-glTF-Binary/BoxWithInfinites.glb",
                "POSITION holds a number that is not finite"),
        Loads("ClearCoat-glTF/ClearCoatTest.gltf", 27, {10.4578f, 13.1045f, 1.11f}, 256),
        Refused("IncorrectVertexArrays/Cube.gltf", "reaches past the end of buffer 0"),
        Refused("IndexOutOfRange/AllIndicesOutOfRange.gltf", "index 65535, past the 24 vertices"),
        Refused("IndexOutOfRange/IndexOutOfRange.gltf", "index 255, past the 24 vertices"),
        Refused("MissingBin/BoxTextured.gltf", "file BoxTextured0.bin cannot be found"),
        Refused("RecursiveNodes/RecursiveNodes.gltf", "node 0 is reached twice (a cycle)"),
        Refused("SchemaFailures/sceneWrongType.gltf", "scene: expected a whole number"),
        Refused("TestNoRootNode/NoScene.gltf", "scene 0 is not there"),
        Refused("TestNoRootNode/SceneWithoutNodes.gltf", "holds no triangle meshes"),
        Loads("cameras/Cameras.gltf", 1, {1, 0.706623f, 0.70759f}),
        Refused("draco/2CylinderEngine.gltf", "needs the extension 'KHR_draco_mesh_compression'"),
        // Points, lines, line loops and strips; triangle strips and fans; triangles.
        Refused(modes[0].c_str(), "draws points"),
        Refused(modes[1].c_str(), "draws lines"),
        Refused(modes[2].c_str(), "draws lines"),
        Refused(modes[3].c_str(), "draws lines"),
        Loads(modes[4].c_str(), 1, {1, 1, 0}),
        Loads(modes[5].c_str(), 1, {1, 1, 0}),
        Loads(modes[6].c_str(), 1, {1, 1, 0}),
        Refused(modes[7].c_str(), "draws points"),
        Refused(modes[8].c_str(), "draws lines"),
        Refused(modes[9].c_str(), "draws lines"),
        Refused(modes[10].c_str(), "draws lines"),
        Loads(modes[11].c_str(), 1, {1, 1, 0}),
        Loads(modes[12].c_str(), 1, {1, 1, 0}),
        Loads(modes[13].c_str(), 1, {1, 1, 0}),
        Loads(modes[14].c_str(), 1, {1, 1, 0}),
        Loads(modes[15].c_str(), 1, {1, 1, 0}),
        // Morph targets and skins in their rest pose.
        Loads("glTF-Sample-Models/AnimatedMorphCube-glTF/AnimatedMorphCube.gltf", 1, {2, 2, 2}),
        Loads("issue_3269/texcoord_crash.gltf", 5, {2.4f, 2.4f, 0.0525917f}, 512),
        Loads("simple_skin/simple_skin.gltf", 1, {1, 2, 0}),
        Loads("textureTransform/TextureTransformTest.gltf", 12, {3.2f, 2.19127f, 0.01f}, 256),
        Refused("wrongTypes/badArray.gltf", "meshes[0].primitives: expected a list"),
        Refused("wrongTypes/badExtension.gltf", "KHR_texture_transform: expected an object"),
        Refused("wrongTypes/badNumber.gltf", "normalTexture.scale: expected a finite number"),
        Refused("wrongTypes/badObject.gltf", "pbrMetallicRoughness: expected an object"),
        Refused("wrongTypes/badString.gltf", "scenes[0].name: expected a text"),
        Refused("wrongTypes/badUint.gltf", "baseColorTexture.index: expected a whole number"),
    };
    return samples;
}

// Points the process-wide resources folder at the corpus for the length of one test and puts the
// old one back afterwards.
class ModelCorpus : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing corpus gives
        // this one message instead of one failure for each sample. TearDown still runs.
        ASSERT_TRUE(fs::is_directory(kCorpus))
            << kCorpus << " is missing: install assimp-testmodels (tools/packages.txt)";
        // The loader refuses a model outside the resources folder, so without this the absolute
        // paths built from kCorpus would fail for that reason and not for the expected one.
        Resources::SetFolder(kCorpus);
    }
    void TearDown() override { Resources::SetFolder(previous_); }

private:
    // Read when the fixture is constructed, which comes before SetUp, so it holds the folder from
    // before the change.
    fs::path previous_ = Resources::Folder();
};

// A sample that fails does not stop the loop, so one run reports on the whole table.
TEST_F(ModelCorpus, EveryValidSampleLoadsAndEveryBrokenOneSaysWhy) {
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.file);
        // The same string is loaded and then expected at the start of the error text, so the two
        // must not be built differently.
        const std::string path = (kCorpus / s.file).string();
        if (s.fault) {
            try {
                // The result is dropped: returning at all is the failure. An exception of another
                // type is not caught here and fails the test.
                ModelFile::Load(path);
                ADD_FAILURE() << "loaded";
            } catch (const ModelFileError& e) {
                const std::string text = e.what();
                // Searching backwards from position 0 can match only at position 0, so this asks
                // whether the text starts with the path and a colon.
                EXPECT_EQ(text.rfind(path + ": ", 0), 0u) << text;
                EXPECT_NE(text.find(s.fault), std::string::npos) << text;
            }
            continue;
        }
        Model model;
        try {
            model = ModelFile::Load(path);
        } catch (const ModelFileError& e) {
            ADD_FAILURE() << e.what();
            // An empty model would only add misleading mismatches below.
            continue;
        }
        EXPECT_EQ(model.PartCount(), s.parts);
        const Vector3 size = model.bounds.max - model.bounds.min;
        // The tolerance is a thousandth of the expected size, but at least 0.001: 743.384 may be
        // off by about 0.743, while 0.0525917 or a flat shape's 0 may be off by 0.001.
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(size[k], s.size[k], 1e-3f * std::max(1.0f, s.size[k])) << k;
        int width = 0;
        // The width stays 0 until the first part with an image, in node and then part order. Later
        // images do not change it, so a model with several textures is checked by its first.
        for (const ModelNode& n : model.nodes)
            for (const ModelPart& p : n.parts)
                if (!width && p.material.image) width = p.material.image->width;
        EXPECT_EQ(width, s.textureWidth);
    }
}

// Checks in one direction only, from the disk to the table. A listed file that is not on the disk
// goes unnoticed here and is left to the loading test.
TEST_F(ModelCorpus, EverySampleOfTheFolderIsListed) {
    std::set<std::string> listed;
    for (const Sample& s : Samples())
        listed.insert(s.file);
    for (const auto& entry : fs::recursive_directory_iterator(kCorpus)) {
        // Buffers, images and other files beside the models are skipped.
        const std::string ext = entry.path().extension().string();
        if (ext != ".gltf" && ext != ".glb") continue;
        // The path is cut back to the table's form: kCorpus / "cameras/Cameras.gltf" becomes
        // "cameras/Cameras.gltf". An entry must match this spelling exactly, including upper and
        // lower case.
        EXPECT_TRUE(listed.count(fs::relative(entry.path(), kCorpus).string()))
            << entry.path() << " is not in the table";
    }
}

} // namespace
