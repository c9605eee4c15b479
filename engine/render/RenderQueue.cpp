/*
 * Flattens the object tree into instanced batches, lights and playing bursts. Collect empties the
 * queue, then CollectScene walks the roots depth first through Visit, which hands mesh renderers
 * to Add with their world matrix. Add finds the batch with an equal key, or starts one, and
 * appends the instance. Batches copy their material, but the index keys point into the scene's
 * renderers, so those must stay put while collecting.
 */
#include "engine/render/RenderQueue.h"

#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <optional>

namespace engine {

namespace {

// Scale applies first, then rotation, then translation, since vectors are multiplied on the right.
Matrix4 LocalMatrix(const Transform& t) {
    Matrix4 m = glm::translate(Matrix4(1.0f), t.LocalPosition());
    m *= glm::mat4_cast(t.LocalRotation());
    return glm::scale(m, t.LocalScale());
}

} // namespace

Matrix4 RenderQueue::LocalToWorld(const Transform& transform) {
    Matrix4 m = LocalMatrix(transform);
    // Parents multiply from the left, so the innermost transform applies first; the cost grows
    // with the depth of the object.
    for (const Transform* p = transform.Parent(); p; p = p->Parent())
        m = LocalMatrix(*p) * m;
    return m;
}

std::array<Vector3, 8> RenderQueue::WorldCorners(const MeshRenderer& renderer) {
    const Matrix4 world = LocalToWorld(renderer.transform());
    const MeshBounds b = renderer.Bounds();
    std::array<Vector3, 8> corners;
    for (int k = 0; k < 8; ++k) {
        // Bits 0, 1 and 2 of k pick max over min for x, y and z: k = 5 gives max.x, min.y, max.z.
        const glm::vec4 corner(k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y,
                               k & 4 ? b.max.z : b.min.z, 1);
        corners[k] = Vector3(world * corner);
    }
    return corners;
}

void RenderQueue::Clear() {
    batches_.clear();
    lights_.clear();
    bursts_.clear();
    index_.clear();
}

void RenderQueue::Collect(Engine& engine, uint32_t layerMask) {
    Clear();
    // The active scene goes first, so its lights precede the persistent ones and MainLight prefers
    // them.
    if (engine.HasActiveScene()) CollectScene(engine.ActiveScene(), layerMask);
    CollectScene(engine.PersistentScene(), layerMask);
}

void RenderQueue::CollectScene(const Scene& scene, uint32_t layerMask) {
    for (const Object* root : scene.Roots())
        Visit(*root, layerMask);
}

void RenderQueue::Visit(const Object& object, uint32_t layerMask) {
    // An inactive object ends the walk here, children included; a masked layer below skips just
    // the object's own components.
    if (!object.ActiveInHierarchy()) return;
    // The & 31 keeps the shift in range: layer 33 tests bit 1.
    if (layerMask & (1u << (object.layer & 31))) {
        // Computed at most once per object, and not at all where no enabled mesh renderer needs
        // it.
        std::optional<Matrix4> world;
        for (const auto& component : object.Components()) {
            if (!component->Enabled()) continue;
            if (auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) {
                if (!world) world = LocalToWorld(object.transform());
                Add(*renderer, *world);
            } else if (auto* light = dynamic_cast<const Light*>(component.get())) {
                lights_.push_back(light);
            } else if (auto* burst = dynamic_cast<const ParticleBurst*>(component.get())) {
                if (burst->IsPlaying()) bursts_.push_back(burst);
            }
        }
    }
    for (const Transform* child : object.transform().Children())
        Visit(child->gameObject(), layerMask);
}

void RenderQueue::Add(const MeshRenderer& renderer, const Matrix4& world) {
    const MeshData* shared = renderer.sharedMesh.get();
    const MeshKind kind = shared ? MeshKind::Box : renderer.mesh; // a shared mesh replaces the kind
    // Keys that compare equal must hash equal. shadowMesh is compared but not hashed, so batches
    // differing in it alone share a hash and are told apart by operator==.
    std::size_t hash = renderer.material.Hash();
    hash ^= std::hash<std::string>{}(renderer.instancingKey) * 31 + static_cast<std::size_t>(kind);
    hash ^= std::hash<const MeshData*>{}(shared)*131;
    const MeshData* shadow = renderer.shadowMesh.get();
    Key key{kind, shared, shadow, &renderer.material, &renderer.instancingKey, hash};
    // The stored position is that of a batch not yet added, so an insertion must be followed by
    // exactly one emplace_back.
    auto [it, inserted] = index_.try_emplace(key, batches_.size());
    if (inserted) {
        RenderBatch& batch = batches_.emplace_back();
        batch.mesh = renderer.mesh;
        batch.sharedMesh = renderer.sharedMesh;
        batch.shadowMesh = renderer.shadowMesh;
        batch.material = renderer.material;
        batch.instancingKey = renderer.instancingKey;
    }
    RenderBatch& batch = batches_[it->second];
    batch.instances.push_back(world);
    batch.renderers.push_back(&renderer);
    batch.castShadows = batch.castShadows || renderer.castShadows;
    batch.contactShadows = batch.contactShadows || renderer.contactShadow;
}

std::size_t RenderQueue::InstanceCount() const {
    std::size_t n = 0;
    for (const RenderBatch& b : batches_)
        n += b.instances.size();
    return n;
}

} // namespace engine
