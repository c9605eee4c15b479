/*
 * Lists the kinds of mesh, in an array to loop over, and gives each a name known at compile time.
 */
#pragma once
// The procedural meshes a renderer can draw (see ProceduralMesh for their shapes).
#include <string_view>

namespace engine {

enum class MeshKind { Box, Cylinder, Sphere, Capsule, Plane, Quad };

// Neither this array nor the names below follow the enum by themselves: a new kind goes into all
// three.
inline constexpr MeshKind AllMeshKinds[] = {MeshKind::Box,     MeshKind::Cylinder, MeshKind::Sphere,
                                            MeshKind::Capsule, MeshKind::Plane,    MeshKind::Quad};

constexpr std::string_view MeshKindName(MeshKind kind) {
    switch (kind) {
    case MeshKind::Box:
        return "box";
    case MeshKind::Cylinder:
        return "cylinder";
    case MeshKind::Sphere:
        return "sphere";
    case MeshKind::Capsule:
        return "capsule";
    case MeshKind::Plane:
        return "plane";
    case MeshKind::Quad:
        return "quad";
    }
    return "?";
}

} // namespace engine
