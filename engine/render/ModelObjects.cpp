/*
 * Builds the scene hierarchy in one pass over the nodes: `made` maps each node index to its
 * object, so a child finds its parent's transform there.
 */
#include "engine/render/ModelObjects.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

Object* InstantiateModel(Scene& scene, const Model& model, Transform* parent) {
    Object* root = scene.CreateObject(model.name, parent);
    std::vector<Object*> made(model.nodes.size(), nullptr);
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& n = model.nodes[i];
        // A node with parent -1 hangs under `root`; any other needs its parent earlier in the
        // list, or `made` still holds null.
        Object* o =
            scene.CreateObject(n.name, &(n.parent >= 0 ? made[n.parent] : root)->transform());
        o->transform().SetLocalPosition(n.position);
        o->transform().SetLocalRotation(n.rotation);
        o->transform().SetLocalScale(n.scale);
        for (const ModelPart& part : n.parts) {
            // With three parts, the first renderer goes on the node's object and the other two on
            // children of it.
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
