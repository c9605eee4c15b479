#include "engine/render/ModelFile.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

// The glTF reader is compiled here, header-only, with stb_image for its
// images; writing files is not needed.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <tiny_gltf.h>
#pragma GCC diagnostic pop

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

namespace engine {

namespace {

// The engine's axes are glTF's with z mirrored.
Vector3 Mirror(const Vector3& v) {
    return {v.x, v.y, -v.z};
}

struct Reader {
    const tinygltf::Model& gltf;
    const std::string& name;

    [[noreturn]] void Fail(const std::string& what) const {
        throw ModelFileError(name + ": " + what);
    }

    // Element `i` of an accessor, as `count` floats (normalised integers are scaled to 0..1).
    template <int N> std::vector<glm::vec<N, float>> Floats(int accessorIndex) const {
        if (accessorIndex < 0 || accessorIndex >= int(gltf.accessors.size()))
            Fail("an accessor index is out of range");
        const tinygltf::Accessor& a = gltf.accessors[accessorIndex];
        const int components = tinygltf::GetNumComponentsInType(a.type);
        if (components < N)
            Fail("accessor " + std::to_string(accessorIndex) + " has too few components");
        std::vector<glm::vec<N, float>> out(a.count, glm::vec<N, float>(0));
        if (a.bufferView < 0) return out; // all zeros, as the format says
        const tinygltf::BufferView& view = gltf.bufferViews.at(a.bufferView);
        const tinygltf::Buffer& buffer = gltf.buffers.at(view.buffer);
        const int size = tinygltf::GetComponentSizeInBytes(a.componentType);
        const int stride = a.ByteStride(view);
        if (size <= 0 || stride <= 0)
            Fail("accessor " + std::to_string(accessorIndex) + " has a bad layout");
        const size_t start = view.byteOffset + a.byteOffset;
        if (a.count > 0 &&
            start + (a.count - 1) * size_t(stride) + size_t(components) * size > buffer.data.size())
            Fail("accessor " + std::to_string(accessorIndex) + " reads past the end of its buffer");
        for (size_t i = 0; i < a.count; ++i) {
            const unsigned char* p = buffer.data.data() + start + i * stride;
            for (int c = 0; c < N; ++c) {
                const unsigned char* q = p + c * size;
                float v = 0;
                switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    std::memcpy(&v, q, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    v = *q / 255.0f;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, q, 2);
                    v = s / 65535.0f;
                    break;
                }
                default:
                    Fail("accessor " + std::to_string(accessorIndex) +
                         " has an unsupported component type");
                }
                out[i][c] = v;
            }
        }
        return out;
    }

    std::vector<uint32_t> Indices(int accessorIndex, size_t vertexCount) const {
        std::vector<uint32_t> out;
        if (accessorIndex < 0) { // not indexed: every three vertices a triangle
            for (uint32_t i = 0; i < vertexCount; ++i)
                out.push_back(i);
            return out;
        }
        if (accessorIndex >= int(gltf.accessors.size())) Fail("an index accessor is out of range");
        const tinygltf::Accessor& a = gltf.accessors[accessorIndex];
        if (a.bufferView < 0) Fail("an index accessor has no data");
        const tinygltf::BufferView& view = gltf.bufferViews.at(a.bufferView);
        const tinygltf::Buffer& buffer = gltf.buffers.at(view.buffer);
        const int size = tinygltf::GetComponentSizeInBytes(a.componentType);
        const int stride = a.ByteStride(view);
        const size_t start = view.byteOffset + a.byteOffset;
        if (size <= 0 || stride <= 0 ||
            (a.count > 0 && start + (a.count - 1) * size_t(stride) + size > buffer.data.size()))
            Fail("an index accessor reads past the end of its buffer");
        for (size_t i = 0; i < a.count; ++i) {
            const unsigned char* p = buffer.data.data() + start + i * stride;
            uint32_t v = 0;
            if (size == 1)
                v = *p;
            else if (size == 2) {
                uint16_t s;
                std::memcpy(&s, p, 2);
                v = s;
            } else
                std::memcpy(&v, p, 4);
            if (v >= vertexCount) Fail("an index points past the vertices");
            out.push_back(v);
        }
        return out;
    }

    TextureRef Image(int textureIndex, std::vector<TextureRef>& cache) const {
        if (textureIndex < 0 || textureIndex >= int(gltf.textures.size())) return nullptr;
        const int source = gltf.textures[textureIndex].source;
        if (source < 0 || source >= int(gltf.images.size())) return nullptr;
        if (cache[source]) return cache[source];
        const tinygltf::Image& image = gltf.images[source];
        if (image.bits != 8 || image.width <= 0 || image.height <= 0 || image.component < 1)
            Fail("image " + std::to_string(source) + " is not an 8-bit image");
        auto texture = std::make_shared<Texture>();
        texture->name = image.name.empty() ? image.uri : image.name;
        texture->width = image.width;
        texture->height = image.height;
        texture->pixels.resize(size_t(image.width) * image.height * 4);
        for (size_t i = 0; i < size_t(image.width) * image.height; ++i)
            for (int c = 0; c < 4; ++c) {
                const int from = image.component >= 3 ? c : (c < 3 ? 0 : 1);
                texture->pixels[i * 4 + c] =
                    from < image.component ? image.image[i * image.component + from] : 255;
            }
        cache[source] = texture;
        return texture;
    }

    // The parts of a glTF mesh, made once: nodes that share a mesh share its parts,
    // so that they draw together.
    std::vector<ModelPart> Parts(int meshIndex, std::vector<TextureRef>& images,
                                 std::map<int, std::vector<ModelPart>>& made) const {
        if (meshIndex < 0) return {};
        if (meshIndex >= int(gltf.meshes.size())) Fail("a node names a mesh that is not there");
        if (auto it = made.find(meshIndex); it != made.end()) return it->second;
        std::vector<ModelPart> parts;
        for (const tinygltf::Primitive& prim : gltf.meshes[meshIndex].primitives) {
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1)
                continue; // lines and points draw nothing
            auto position = prim.attributes.find("POSITION");
            if (position == prim.attributes.end()) Fail("a primitive has no POSITION");
            MeshData mesh;
            for (const auto& p : Floats<3>(position->second))
                mesh.positions.push_back(Mirror(p));
            if (auto n = prim.attributes.find("NORMAL"); n != prim.attributes.end())
                for (const auto& v : Floats<3>(n->second))
                    mesh.normals.push_back(glm::length(v) > 0 ? glm::normalize(Mirror(v))
                                                              : Vector3(0, 1, 0));
            if (auto t = prim.attributes.find("TEXCOORD_0"); t != prim.attributes.end())
                for (const auto& v : Floats<2>(t->second))
                    mesh.uvs.push_back(v); // both start at the image's first row
            mesh.indices = Indices(prim.indices, mesh.positions.size());
            if (mesh.indices.size() % 3) Fail("a primitive's indices are not whole triangles");
            // Mirroring turns the winding; swap two corners of every triangle back.
            for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
                std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
            if (mesh.normals.size() != mesh.positions.size()) FlatNormals(mesh);
            if (mesh.uvs.size() != mesh.positions.size())
                mesh.uvs.assign(mesh.positions.size(), Vector2(0));
            ModelPart part;
            part.mesh = std::make_shared<const MeshData>(std::move(mesh));
            if (prim.material >= 0 && prim.material < int(gltf.materials.size())) {
                const auto& pbr = gltf.materials[prim.material].pbrMetallicRoughness;
                const auto& f = pbr.baseColorFactor;
                if (f.size() == 4)
                    part.material.color = Color(float(f[0]), float(f[1]), float(f[2]), float(f[3]));
                part.material.image = Image(pbr.baseColorTexture.index, images);
            }
            parts.push_back(std::move(part));
        }
        made[meshIndex] = parts;
        return parts;
    }

    // Normals for a mesh that came without: each vertex takes the sum of its triangles' normals.
    static void FlatNormals(MeshData& mesh) {
        mesh.normals.assign(mesh.positions.size(), Vector3(0));
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
            const Vector3 n = glm::cross(mesh.positions[b] - mesh.positions[a],
                                         mesh.positions[c] - mesh.positions[a]);
            for (uint32_t k : {a, b, c})
                mesh.normals[k] += n;
        }
        for (Vector3& n : mesh.normals)
            n = glm::length(n) > 0 ? glm::normalize(n) : Vector3(0, 1, 0);
    }
};

glm::mat4 NodeMatrix(const ModelNode& n) {
    return glm::translate(glm::mat4(1), n.position) * glm::mat4_cast(n.rotation) *
           glm::scale(glm::mat4(1), n.scale);
}

Model Convert(const tinygltf::Model& gltf, const std::string& name) {
    Reader reader{gltf, name};
    Model model;
    model.name = name;
    std::vector<TextureRef> images(gltf.images.size());
    std::map<int, std::vector<ModelPart>> meshes;
    // The nodes of the default scene (or of the first, or every root), parents first.
    std::vector<int> roots;
    const int sceneIndex = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
    if (sceneIndex < int(gltf.scenes.size())) roots = gltf.scenes[sceneIndex].nodes;
    if (roots.empty()) {
        std::vector<bool> child(gltf.nodes.size(), false);
        for (const auto& n : gltf.nodes)
            for (int c : n.children)
                if (c >= 0 && c < int(child.size())) child[c] = true;
        for (int i = 0; i < int(gltf.nodes.size()); ++i)
            if (!child[i]) roots.push_back(i);
    }
    std::vector<bool> visited(gltf.nodes.size(), false);
    std::function<void(int, int)> visit = [&](int index, int parent) {
        if (index < 0 || index >= int(gltf.nodes.size()))
            reader.Fail("a node index is out of range");
        if (visited[index])
            reader.Fail("node " + std::to_string(index) + " is reached twice (a cycle)");
        visited[index] = true;
        const tinygltf::Node& src = gltf.nodes[index];
        ModelNode node;
        node.name = src.name.empty() ? "Node " + std::to_string(index) : src.name;
        node.parent = parent;
        if (src.matrix.size() == 16) {
            glm::mat4 m(1);
            for (int i = 0; i < 16; ++i)
                m[i / 4][i % 4] = float(src.matrix[i]);
            // Mirror z on both sides: M' = S M S with S = diag(1, 1, -1).
            const glm::mat4 s = glm::scale(glm::mat4(1), Vector3(1, 1, -1));
            m = s * m * s;
            node.position = Vector3(m[3]);
            node.scale = {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])),
                          glm::length(Vector3(m[2]))};
            glm::mat3 r(Vector3(m[0]) / node.scale.x, Vector3(m[1]) / node.scale.y,
                        Vector3(m[2]) / node.scale.z);
            node.rotation = glm::quat_cast(r);
        } else {
            if (src.translation.size() == 3)
                node.position = Mirror({float(src.translation[0]), float(src.translation[1]),
                                        float(src.translation[2])});
            if (src.rotation.size() == 4) // (x, y, z, w); mirroring z negates x and y
                node.rotation = glm::quat(float(src.rotation[3]), -float(src.rotation[0]),
                                          -float(src.rotation[1]), float(src.rotation[2]));
            if (src.scale.size() == 3)
                node.scale = {float(src.scale[0]), float(src.scale[1]), float(src.scale[2])};
        }
        node.parts = reader.Parts(src.mesh, images, meshes);
        const int self = int(model.nodes.size());
        model.nodes.push_back(std::move(node));
        for (int c : src.children)
            visit(c, self);
    };
    for (int r : roots)
        visit(r, -1);

    // Bounds of every vertex through the node placements.
    std::vector<glm::mat4> world(model.nodes.size());
    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& n = model.nodes[i];
        world[i] = (n.parent >= 0 ? world[n.parent] : glm::mat4(1)) * NodeMatrix(n);
        for (const ModelPart& part : n.parts)
            for (const Vector3& p : part.mesh->positions) {
                Vector3 w(world[i] * glm::vec4(p, 1));
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
    }
    if (model.PartCount() == 0) reader.Fail("holds no triangle meshes");
    model.bounds = {lo, hi};
    return model;
}

} // namespace

std::size_t Model::PartCount() const {
    std::size_t n = 0;
    for (const ModelNode& node : nodes)
        n += node.parts.size();
    return n;
}

Model ModelFile::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ModelFileError(path + ": cannot be opened");
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string ext = std::filesystem::path(path).extension().string();
    const bool binary = ext == ".glb" || ext == ".GLB";
    return Parse(bytes.str(), binary, path, std::filesystem::path(path).parent_path().string());
}

Model ModelFile::Parse(const std::string& bytes, bool binary, const std::string& name,
                       const std::string& baseDirectory) {
    if (bytes.size() > std::numeric_limits<unsigned int>::max())
        throw ModelFileError(name + ": too large");
    tinygltf::TinyGLTF loader;
    tinygltf::Model gltf;
    std::string err, warn;
    const std::string base = baseDirectory.empty() ? "." : baseDirectory;
    const bool ok =
        binary ? loader.LoadBinaryFromMemory(&gltf, &err, &warn,
                                             reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<unsigned int>(bytes.size()), base)
               : loader.LoadASCIIFromString(&gltf, &err, &warn, bytes.data(),
                                            static_cast<unsigned int>(bytes.size()), base);
    if (!ok) {
        std::string why = err.empty() ? "not a glTF 2.0 file" : err;
        while (!why.empty() && (why.back() == '\n' || why.back() == ' '))
            why.pop_back();
        throw ModelFileError(name + ": " + why);
    }
    return Convert(gltf, name);
}

Object* ModelFile::Instantiate(Scene& scene, const Model& model, Transform* parent) {
    Object* root = scene.CreateObject(model.name, parent);
    std::vector<Object*> made(model.nodes.size(), nullptr);
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& n = model.nodes[i];
        Object* o =
            scene.CreateObject(n.name, &(n.parent >= 0 ? made[n.parent] : root)->transform());
        o->transform().SetLocalPosition(n.position);
        o->transform().SetLocalRotation(n.rotation);
        o->transform().SetLocalScale(n.scale);
        for (const ModelPart& part : n.parts) {
            // A node with several primitives gets one child per extra primitive.
            Object* holder = o->GetComponent<MeshRenderer>()
                                 ? scene.CreateObject(n.name + " part", &o->transform())
                                 : o;
            holder->AddComponent<MeshRenderer>(part.mesh, part.material);
        }
        made[i] = o;
    }
    return root;
}

} // namespace engine
