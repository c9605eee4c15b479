#pragma once
// Vertex data of the procedural meshes, ready to upload. Shapes and sizes:
//   box       1 x 1 x 1, centred
//   cylinder  radius 0.5, height 2 (y from -1 to 1), capped
//   sphere    radius 0.5
//   capsule   radius 0.5, height 2 including the two half-spheres
//   plane     10 x 10 on the xz plane, facing +y, 10 x 10 cells
//   quad      1 x 1 on the xy plane, facing -z (towards a camera at the origin looking +z)
// Triangles are lists of three indices; for every triangle (a, b, c),
// cross(b - a, c - a) points out of the surface, which is clockwise seen from
// the front in the left-handed frame. Normals are unit length; uvs lie in [0, 1].
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/MeshKind.h"

#include <cstdint>
#include <vector>

namespace engine {

struct MeshBounds {
    Vector3 min{0};
    Vector3 max{0};
};

struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;
    // Optional, one per vertex: the rgb multiplies the material's colour and the
    // alpha is the surface's gloss (0 matte, 1 a strong highlight). Meshes without
    // them are white with the default gloss, so one mesh can carry several paints.
    std::vector<Color> colors;

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    MeshBounds Bounds() const;
};

class ProceduralMesh {
public:
    // Segments around the y axis for the round shapes, and rings from pole to pole.
    static constexpr int RoundSegments = 24;
    static constexpr int SphereRings = 16;
    static constexpr int PlaneCells = 10;

    static MeshData Generate(MeshKind kind);
    // The same data, made once per kind and kept.
    static const MeshData& Shared(MeshKind kind);

    static MeshData Box();
    static MeshData Cylinder(int segments = RoundSegments);
    static MeshData Sphere(int segments = RoundSegments, int rings = SphereRings);
    // `rings` counts both half-spheres together and is rounded up to even.
    static MeshData Capsule(int segments = RoundSegments, int rings = SphereRings);
    static MeshData Plane(int cells = PlaneCells);
    static MeshData Quad();
};

} // namespace engine
