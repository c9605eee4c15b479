#pragma once
// Models from glTF 2.0 files (.gltf with its buffers and images, or a single
// .glb): the node hierarchy with each node's placement, the triangle meshes
// (positions, normals, uvs), and per primitive the base colour and base-colour
// texture of its material. glTF's right-handed axes are turned into the
// engine's left-handed ones by mirroring z. A file that cannot be read or
// holds nothing drawable is a ModelFileError naming the file and the fault.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/ProceduralMesh.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Object;
class Scene;
class Transform;

class ModelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ModelPart {
    std::shared_ptr<const MeshData> mesh;
    Material material;
};

struct ModelNode {
    std::string name;
    int parent = -1; // index of the parent node, always before this one; -1 for a root
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1};
    std::vector<ModelPart> parts;
};

struct Model {
    std::string name;
    std::vector<ModelNode> nodes; // parents come before their children
    MeshBounds bounds;            // of every part, in the model's own space

    std::size_t PartCount() const;
};

class ModelFile {
public:
    // Reads `path`: binary when it ends in .glb, else glTF's JSON form.
    static Model Load(const std::string& path);
    // Reads a model held in memory; `baseDirectory` resolves the files a .gltf refers to.
    static Model Parse(const std::string& bytes, bool binary, const std::string& name,
                       const std::string& baseDirectory = ".");

    // Makes the model's nodes as objects under `parent`, each part a mesh renderer;
    // returns the object of the model's root.
    static Object* Instantiate(Scene& scene, const Model& model, Transform* parent);
};

} // namespace engine
