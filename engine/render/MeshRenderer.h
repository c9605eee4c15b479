#pragma once
// Draws one procedural mesh with one material at its object's placement.
// Renderers that share mesh, material and instancing key are drawn together in
// one instanced draw (see RenderQueue).
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MeshKind.h"

#include <string>

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshKind mesh_, Material material_, std::string instancingKey_ = {})
        : mesh(mesh_), material(std::move(material_)), instancingKey(std::move(instancingKey_)) {}
    ENGINE_CLONEABLE(MeshRenderer)

    MeshKind mesh = MeshKind::Box;
    Material material;
    // Keeps renderers apart that would otherwise share a batch, e.g. so that a
    // pool's pieces live in an instance buffer of their own; empty joins the
    // common batch of its mesh and material.
    std::string instancingKey;
    bool castShadows = true;
};

} // namespace engine
