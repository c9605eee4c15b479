#pragma once
// A model read from a file, made into scene objects.
#include "engine/render/ModelFile.h"

namespace engine {

class Object;
class Scene;
class Transform;

// Makes the model's nodes as objects under `parent`, each part a mesh renderer
// (a node with several parts gets a child for each one after the first);
// returns the object of the model's root.
Object* InstantiateModel(Scene& scene, const Model& model, Transform* parent);

} // namespace engine
