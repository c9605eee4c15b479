#pragma once
// The recipes of the later levels' products: vehicles, buildings, furniture,
// instruments, jewellery and curiosities. They are built like the first
// levels' products (parts painted into one mesh, about 0.3 units across,
// front towards -z) and join the same table of recipes, so that content names
// them in the same way: {"Recipe": "boat", "Sail": true}. Each of them also
// takes a "Scale", for wide models that must fit at the ends of the row.
#include "engine/math/Color.h"
#include "engine/render/MeshBuilder.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <string>

namespace scenes {

// A recipe paints its parts into `builder`, reading its parameters from
// `params` (the product's "Model" object) and naming `recipe` in its errors.
using LargeProductRecipe =
    std::function<void(engine::MeshBuilder& builder, const nlohmann::json& params,
                       const std::string& recipe, engine::Color color)>;

const std::map<std::string, LargeProductRecipe>& LargeProductRecipes();

} // namespace scenes
