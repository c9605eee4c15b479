#pragma once
// What to draw this frame. Collect() walks the active scene and the scene of
// objects that survive loads, in scene order, skipping inactive objects and
// disabled components, and groups the mesh renderers into batches of equal
// mesh, material and instancing key: one instanced draw per batch. Batches come
// in the order their first renderer was met. The pointers are valid until the
// scene changes; collect again every frame.
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/MeshKind.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class Scene;
class Object;
class Transform;
class MeshRenderer;
class Light;
class ParticleBurst;
struct MeshData;

using Matrix4 = glm::mat4;

struct RenderBatch {
    MeshKind mesh = MeshKind::Box;
    std::shared_ptr<const MeshData> sharedMesh; // drawn instead of `mesh` when set
    std::shared_ptr<const MeshData> shadowMesh; // drawn into the shadow map instead, when set
    Material material;
    std::string instancingKey;
    std::vector<Matrix4> instances; // local-to-world matrices
    std::vector<const MeshRenderer*> renderers;
    bool castShadows = false;    // any of them casts
    bool contactShadows = false; // any of them wants a contact shadow
};

class RenderQueue {
public:
    static constexpr uint32_t AllLayers = 0xffffffffu;

    // Clears the queue and gathers what `engine` shows on the layers of `layerMask`.
    void Collect(Engine& engine, uint32_t layerMask = AllLayers);
    // Adds one scene's visible parts to the queue.
    void CollectScene(const Scene& scene, uint32_t layerMask = AllLayers);
    void Clear();

    const std::vector<RenderBatch>& Batches() const { return batches_; }
    const std::vector<const Light*>& Lights() const { return lights_; }
    const std::vector<const ParticleBurst*>& ParticleBursts() const { return bursts_; }
    std::size_t InstanceCount() const;

    // The first enabled directional light collected, the one that casts the shadows.
    const Light* MainLight() const { return lights_.empty() ? nullptr : lights_.front(); }

    static Matrix4 LocalToWorld(const Transform& transform);
    // The eight corners of a renderer's mesh bounds where it is drawn.
    static std::array<Vector3, 8> WorldCorners(const MeshRenderer& renderer);

private:
    struct Key {
        MeshKind mesh;
        const MeshData* sharedMesh;
        const MeshData* shadowMesh;
        const Material* material;
        const std::string* instancingKey;
        std::size_t hash;
        bool operator==(const Key& o) const {
            return mesh == o.mesh && sharedMesh == o.sharedMesh && shadowMesh == o.shadowMesh &&
                   *material == *o.material && *instancingKey == *o.instancingKey;
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const { return k.hash; }
    };

    void Visit(const Object& object, uint32_t layerMask);
    void Add(const MeshRenderer& renderer, const Matrix4& world);

    std::vector<RenderBatch> batches_;
    std::vector<const Light*> lights_;
    std::vector<const ParticleBurst*> bursts_;
    // Keys point at the material and key of each batch's first renderer, which
    // stay put while the queue is collected (the batches themselves may move).
    std::unordered_map<Key, std::size_t, KeyHash> index_;
};

} // namespace engine
