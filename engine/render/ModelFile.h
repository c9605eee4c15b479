#pragma once
// Models from glTF 2.0 files (.gltf with its buffers and images, or a single
// .glb): the node hierarchy with each node's placement, the triangle meshes
// (positions, normals, uvs; strips and fans made triangles), and per primitive
// the base colour and base-colour texture of its material, with its texture
// transform applied. Skins and morph targets stay in their rest pose; cameras,
// lights and material extensions the renderer has no use for are ignored.
//
// glTF's axes are right-handed with +y up and a model's front towards +z; the
// engine's are left-handed. Mirroring z turns one into the other and keeps the
// picture: seen from its front (now towards -z, where the engine's cameras
// look from), a model's left is still on the viewer's left, and its texture
// reads the right way.
//
// Files are bounded like saves: the model and every file it names must be
// regular files inside the resources folder; sizes, counts, indices, offsets
// and strides are checked before anything is read or allocated; the node tree
// is walked without recursion. Every fault is one ModelFileError naming the
// file and the fault.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/ProceduralMesh.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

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
    // A product's model is a few megabytes at most; these are far above it and
    // far below what would hurt a phone.
    static constexpr std::size_t kMaxBytes = std::size_t(64) << 20; // the file and all it names
    static constexpr std::size_t kMaxImagePixels = 4096 * 4096;     // each image
    static constexpr std::size_t kMaxTotalPixels = 2 * kMaxImagePixels;
    static constexpr std::size_t kMaxVertices = std::size_t(1) << 20; // all meshes together
    static constexpr std::size_t kMaxIndices = std::size_t(3) << 21;
    static constexpr std::size_t kMaxNodes = 10000;
    static constexpr std::size_t kMaxNodeDepth = 64;
    // Vertices counted once for every node that places them.
    static constexpr std::size_t kMaxPlacedVertices = 4 * kMaxVertices;
    // Parts counted once for every node that places them: each is an object of the scene.
    static constexpr std::size_t kMaxPlacedParts = 20000;

    // Reads `path`, which must lie in the resources folder: binary when it ends
    // in .glb, else glTF's JSON form. Files it names are found beside it.
    static Model Load(const std::string& path);
    // Reads a model held in memory. Files it names are found in `baseDirectory`,
    // which must lie in the resources folder; with none, it may name no files.
    static Model Parse(const std::string& bytes, bool binary, const std::string& name,
                       const std::string& baseDirectory = "");
};

} // namespace engine
