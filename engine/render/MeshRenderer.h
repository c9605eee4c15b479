#pragma once
// Draws one mesh with one material at its object's placement: a procedural
// mesh by kind, or a mesh of its own (built in code or read from a file).
// Renderers that share mesh, material and instancing key are drawn together in
// one instanced draw (see RenderQueue).
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MeshKind.h"
#include "engine/render/ProceduralMesh.h"

#include <memory>

#include <string>

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshKind mesh_, Material material_, std::string instancingKey_ = {})
        : mesh(mesh_), material(std::move(material_)), instancingKey(std::move(instancingKey_)) {}
    MeshRenderer(std::shared_ptr<const MeshData> shared, Material material_,
                 std::string instancingKey_ = {})
        : material(std::move(material_)), instancingKey(std::move(instancingKey_)),
          sharedMesh(std::move(shared)) {}
    ENGINE_CLONEABLE(MeshRenderer)

    MeshKind mesh = MeshKind::Box;
    Material material;
    // Keeps renderers apart that would otherwise share a batch, e.g. so that a
    // pool's pieces live in an instance buffer of their own; empty joins the
    // common batch of its mesh and material.
    std::string instancingKey;
    bool castShadows = true;
    // A soft dark disc drawn right under it where the main light casts no
    // shadow map (the lower quality levels), so that it still touches the
    // surface it rests on. All of them are one instanced draw.
    bool contactShadow = false;
    // When set, drawn instead of `mesh`; renderers showing the same mesh share a batch.
    std::shared_ptr<const MeshData> sharedMesh;
    // When set, drawn instead into the shadow map: a coarser stand-in for a
    // detailed mesh whose shadow is too small to show the difference.
    std::shared_ptr<const MeshData> shadowMesh;

    // The bounds of the mesh drawn, in its object's own space.
    MeshBounds Bounds() const {
        return sharedMesh ? sharedMesh->Bounds() : ProceduralMesh::Shared(mesh).Bounds();
    }
};

} // namespace engine
