#pragma once
// Gives a product's model object its looks, from the product's content: the
// mesh of its recipe, or the nodes of its model file (under the resources
// folder), scaled to the size of the other products.
#include "cashier/content/GameplayContent.h"
#include "engine/render/ProceduralMesh.h"

#include <memory>

namespace engine {
class Object;
class Scene;
} // namespace engine

namespace scenes {

// The mat the paid product is set down on: a round felt mat with a raised
// polished brass rim, lit like the counter, so that a product of any colour
// stands out on it and the rim shows on light and dark counters alike (a pale
// rim vanished into the light wood and read as a sticker on the dark).
// Radius 0.5 and y from -1 to 1, like the unit cylinder it replaces.
std::shared_ptr<const engine::MeshData> ProductSlotMesh();

// Builds the looks under `model`, centred on it, and returns half their
// height, so that the caller can stand the model on a surface. Throws
// std::runtime_error (an engine::ModelFileError for a bad file) naming the product.
float BuildProductModel(engine::Scene& scene, engine::Object& model, const ProductContent& product);

// Reads the product's model file, when it has one, as BuildProductModel will
// (once per file and resources folder). Throws std::runtime_error naming the
// product, the file and the fault.

} // namespace scenes
