// Products' looks from their content: every recipe makes a painted model of
// the row's size, centred; a model file is fitted to the same size; content
// naming no model, two models or an unknown recipe, and parameters of the
// wrong type, are errors that say which product and what.
#include "cashier/looks/ProductLooks.h"
#include "cashier/content/GameplayContent.h"
#include "cashier/looks/ProductModels.h"
#include "engine/core/Engine.h"
#include "engine/platform/Resources.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

using engine::Color;

TEST(ProductLooks, EveryRecipeMakesAPaintedCentredModelOfTheRowsSize) {
    for (const std::string& recipe : scenes::ProductRecipes()) {
        SCOPED_TRACE(recipe);
        auto mesh = scenes::ProductModel(recipe, nlohmann::json::object(), Color(0.5f, 0.4f, 0.3f));
        ASSERT_GT(mesh->TriangleCount(), 12u);
        EXPECT_EQ(mesh->colors.size(), mesh->positions.size());
        const auto b = mesh->Bounds();
        const engine::Vector3 size = b.max - b.min, mid = (b.min + b.max) * 0.5f;
        EXPECT_LT(glm::length(mid), 1e-4f);
        const float largest = std::max({size.x, size.y, size.z});
        EXPECT_GT(largest, 0.15f);
        EXPECT_LT(largest, 0.45f);
    }
    // Made once: the same recipe, parameters and colour give the same mesh.
    EXPECT_EQ(scenes::ProductModel("fruit", {{"Leaf", false}}, Color(1, 0, 0)),
              scenes::ProductModel("fruit", {{"Leaf", false}}, Color(1, 0, 0)));
}

// Every shipped product as its content makes it: large enough to read, no wider
// than the row's spacing (neighbours on the menu would overlap), no deeper than
// its tap target, and short enough to stay under its price card, which the row
// hangs 0.24 above the model's centre. A part placed far off, a Scale or a size
// parameter out of hand, shows here.
TEST(ProductLooks, EveryShippedProductFitsItsPlaceInTheRow) {
    constexpr float RowSpacing = 0.41f, TargetDepth = 0.42f, UnderPriceCard = 2 * 0.24f;
    int checked = 0;
    for (const auto& level : scenes::Gameplay().levelProducts)
        for (const auto& product : level) {
            if (product.model.recipe.empty()) continue; // files are fitted to 0.3 units
            SCOPED_TRACE(product.name);
            const auto b =
                scenes::ProductModel(product.model.recipe, product.model.Params(), product.color)
                    ->Bounds();
            const engine::Vector3 size = b.max - b.min;
            EXPECT_GT(std::max({size.x, size.y, size.z}), 0.18f);
            EXPECT_LT(size.x, RowSpacing);
            EXPECT_LT(size.z, TargetDepth);
            EXPECT_LT(size.y, UnderPriceCard);
            ++checked;
        }
    EXPECT_GT(checked, 100);
}

TEST(ProductLooks, TheLaterRecipesTakeAScale) {
    const auto size = [](const nlohmann::json& params) {
        const auto b = scenes::ProductModel("piano", params, Color(0.1f, 0.1f, 0.1f))->Bounds();
        return b.max - b.min;
    };
    const engine::Vector3 full = size(nlohmann::json::object()), smaller = size({{"Scale", 0.5}});
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(smaller[k], full[k] * 0.5f, 1e-4f);
}

TEST(ProductLooks, ParametersOfTheWrongTypeAreNamed) {
    const struct {
        const char* recipe;
        nlohmann::json params;
        const char* named;
    } cases[] = {{"fruit", {{"Leaf", "yes"}}, "Leaf"},
                 {"fruit", {{"Squash", "round"}}, "Squash"},
                 {"bottle", {{"Label", {1, 0}}}, "Label"},
                 // The later levels' recipes read their parameters in the same way.
                 {"boat", {{"Sail", 1}}, "Sail"},
                 {"gem", {{"Sides", "eight"}}, "Sides"},
                 {"egg", {{"Base", {1, 0}}}, "Base"},
                 {"drone", {{"Scale", "small"}}, "Scale"},
                 {"drone", {{"Scale", 0}}, "Scale"}};
    for (const auto& c : cases) {
        try {
            scenes::ProductModel(c.recipe, c.params, Color(1, 1, 1));
            ADD_FAILURE() << c.named << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

TEST(ProductLooks, ContentNamesExactlyOneKnownModel) {
    const nlohmann::json gameplay = engine::Resources::Load(scenes::GameplayContent::kResource);
    const nlohmann::json game = engine::Resources::Load(scenes::GameplayContent::kLevelsResource);
    const struct {
        nlohmann::json model;
        const char* error;
    } cases[] = {{nullptr, "Model: missing"},
                 {{{"Recipe", "spaceship"}}, "unknown model Recipe 'spaceship'"},
                 {{{"Recipe", "fruit"}, {"File", "Models/apple.glb"}}, "either a Recipe or a File"},
                 {nlohmann::json::object(), "either a Recipe or a File"}};
    for (const auto& c : cases) {
        nlohmann::json broken = game;
        auto& product = broken["Levels"][1]["Products"][2];
        if (c.model.is_null())
            product.erase("Model");
        else
            product["Model"] = c.model;
        try {
            scenes::GameplayContent::FromJson(gameplay, broken);
            ADD_FAILURE() << c.error << ": accepted";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("level 2 product 3"), std::string::npos) << what;
            EXPECT_NE(what.find(c.error), std::string::npos) << what;
        }
    }
}

struct ProductLooksFile : ::testing::Test {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "cashier-product-looks";
    std::filesystem::path previous = engine::Resources::Folder();
    void SetUp() override {
        std::filesystem::create_directories(folder / "Models");
        engine::Resources::SetFolder(folder);
    }
    void TearDown() override {
        engine::Resources::SetFolder(previous);
        std::filesystem::remove_all(folder);
    }
};

// One triangle, 2 units tall, standing on y = 1 (glTF's JSON form, buffer inline).
std::string Triangle() {
    const float positions[9] = {0, 1, 0, 1, 1, 0, 0, 3, 0};
    std::string bytes(reinterpret_cast<const char*>(positions), sizeof positions);
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string b64;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint8_t(bytes[i]) << 16 | uint8_t(bytes[i + 1]) << 8 | uint8_t(bytes[i + 2]);
        for (int k = 3; k >= 0; --k)
            b64 += table[(n >> (6 * k)) & 63];
    }
    return nlohmann::json{
        {"asset", {{"version", "2.0"}}},
        {"nodes", {{{"name", "Sign"}, {"mesh", 0}}}},
        {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}}}}}}}}},
        {"buffers", {{{"byteLength", 36}, {"uri", "data:application/octet-stream;base64," + b64}}}},
        {"bufferViews", {{{"buffer", 0}, {"byteLength", 36}}}},
        {"accessors",
         {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}}}}}
        .dump();
}

TEST_F(ProductLooksFile, AModelFileIsFittedToTheRowAndCentred) {
    std::ofstream(folder / "Models" / "Sign.gltf") << Triangle();
    engine::Engine engine;
    engine.RegisterScene({"Products", 0, [](engine::Scene&) {}});
    engine.LoadSceneNow(0);
    engine::Object* model = engine.ActiveScene().CreateObject("Sign Model");
    scenes::ProductContent product;
    product.name = "Sign";
    product.model.file = "Models/Sign.gltf";
    const float halfHeight = scenes::BuildProductModel(engine.ActiveScene(), *model, product);
    // Two units tall become the row's 0.3, and the middle moves to the model's origin.
    EXPECT_NEAR(halfHeight, 0.15f, 1e-5f);
    auto* renderer = model->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const engine::Transform& root = model->transform().Children()[0]->gameObject().transform();
    EXPECT_NEAR(root.LocalScale().x, 0.15f, 1e-6f);
    EXPECT_NEAR(root.LocalPosition().y, -2 * 0.15f, 1e-5f);

    product.model.file = "Models/Missing.glb";
    try {
        scenes::BuildProductModel(engine.ActiveScene(), *model, product);
        ADD_FAILURE() << "a missing file was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("'Sign': "), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Missing.glb"), std::string::npos) << e.what();
    }
}

} // namespace
