#pragma once
// The products' models, built in code from recipes: every recipe paints its
// parts (body, label, cap, leaf ...) into one mesh, so a product is one draw
// and the download carries no art. A recipe reads its parameters from the
// product's "Model" content ({"Recipe": "bottle", "Label": [0.9, 0.5, 0.1]})
// and the product's main colour; unknown parameters are ignored, parameters
// of the wrong type are errors. Models are made once per process and kept.
#include "engine/math/Color.h"
#include "engine/render/ProceduralMesh.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace scenes {

bool IsProductRecipe(const std::string& recipe);
std::vector<std::string> ProductRecipes();

// The model of `recipe`, about 0.3 units across, centred on the origin, its
// front towards -z. Throws std::runtime_error naming the recipe and the
// parameter at fault.
std::shared_ptr<const engine::MeshData>
ProductModel(const std::string& recipe, const nlohmann::json& params, engine::Color color);

} // namespace scenes
