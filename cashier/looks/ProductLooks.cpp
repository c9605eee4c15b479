/*
 * Turns a product's content into objects in a scene, and makes the mat it is set down on.
 * BuildProductModel takes one of two paths: a recipe becomes one mesh from ProductModel, a model
 * file goes through ModelOf and has its nodes scaled and centred. Both paths return half the
 * height, and both rethrow a failure with the product's name in front. ReadProductModel is hooked
 * in during static initialisation and fills the same map that BuildProductModel later reads from.
 */
#include "cashier/looks/ProductLooks.h"

#include "cashier/looks/LooksCache.h"
#include "cashier/looks/ProductModels.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/ContentReading.h"
#include "engine/platform/Resources.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelFile.h"
#include "engine/render/ModelObjects.h"

#include <algorithm>
#include <map>

namespace scenes {

namespace {

// Files are read once per process; scene loads reuse them.
const engine::Model& ModelOf(const std::string& file) {
    // The key is the full path, so another resources folder loads its own copy. A std::map keeps
    // its elements in place, so returned references outlive later insertions. A load that throws
    // stores nothing and is tried again on the next call.
    static std::map<std::string, engine::Model> loaded;
    const std::string path = (engine::Resources::Folder() / file).string();
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    return loaded.emplace(path, engine::ModelFile::Load(path)).first->second;
}

} // namespace

static void ReadProductModel(const ProductContent& product) {
    if (product.model.file.empty()) return;
    try {
        ModelOf(product.model.file);
    } catch (const std::exception& e) {
        throw std::runtime_error(engine::content::Shown(product.name) + ": " + e.what());
    }
}

// The content reader leaves out a level whose product's model cannot be read.
const bool kModelsChecked = (CheckProductModel = &ReadProductModel, true);

std::shared_ptr<const engine::MeshData> ProductSlotMesh() {
    return CachedLook<engine::MeshData>("product slot", [] {
        engine::MeshBuilder b;
        b.Add(engine::shapes::Lathe({{0, 0.2f}, {0.4f, 0.2f}, {0.4f, -1}, {0, -1}}, 32, 30),
              {engine::Color(0.12f, 0.36f, 0.28f), 0.05f});
        // The rim starts at radius 0.4 and height 0.2, the felt's edge, so the two meet without a
        // gap.
        b.Add(engine::shapes::Lathe(
                  {{0.4f, 0.2f}, {0.44f, 1}, {0.5f, 0.8f}, {0.5f, -1}, {0.4f, -1}}, 32, 30),
              {engine::Color(0.8f, 0.6f, 0.3f), 0.92f});
        return std::make_shared<const engine::MeshData>(b.Take());
    });
}

float BuildProductModel(engine::Scene& scene, engine::Object& model,
                        const ProductContent& product) {
    try {
        // A recipe wins when the content gives both a recipe and a file.
        if (!product.model.recipe.empty()) {
            auto mesh = ProductModel(product.model.recipe, product.model.Params(), product.color);
            engine::Object* look = scene.CreateObject("Mesh", &model.transform());
            look->AddComponent<engine::MeshRenderer>(mesh, engine::Material(engine::Color::White()))
                ->contactShadow = true;
            const engine::MeshBounds b = mesh->Bounds();
            return 0.5f * (b.max.y - b.min.y);
        }
        // A file's model is fitted into the 0.3 units the recipes are made to, and centred.
        const engine::Model& file = ModelOf(product.model.file);
        const engine::Vector3 size = file.bounds.max - file.bounds.min;
        // The longest side becomes 0.3: a size of 2 x 1 x 0.5 gives 0.15 and a returned half
        // height of 0.075. The 1e-6 keeps a model without extent from dividing by zero.
        const float scale = 0.3f / std::max({size.x, size.y, size.z, 1e-6f});
        engine::Object* root = engine::InstantiateModel(scene, file, &model.transform());
        root->transform().SetLocalScale(engine::Vector3(scale));
        // The offset is applied after the scaling, so the centre is scaled too: a centre at x = 2
        // with scale 0.15 moves by -0.3.
        root->transform().SetLocalPosition(-0.5f * (file.bounds.min + file.bounds.max) * scale);
        for (auto* r : root->GetComponentsInChildren<engine::MeshRenderer>(true))
            r->contactShadow = true;
        return 0.5f * size.y * scale;
    } catch (const std::exception& e) {
        throw std::runtime_error(engine::content::Shown(product.name) + ": " + e.what());
    }
}

} // namespace scenes
