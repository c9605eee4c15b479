/*
 * Builds vertex and index lists for the basic shapes from two helpers and one grid loop. Round
 * shapes describe a profile as rings from top to bottom, which AddStrip revolves around y; Box and
 * Quad are made of AddFace squares; Plane lays out its own grid. The helpers append to the mesh
 * they are given and offset their indices by its current vertex count, so one mesh can take
 * several parts. Shared keeps one finished copy of each kind.
 */
#include "engine/render/ProceduralMesh.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// One ring of a surface of revolution about the y axis.
struct Ring {
    float radius;
    float y;
    Vector2 normal; // (outward, up) in the plane through the axis
    float v;
    bool pole; // a single point on the axis
};

// Adds the rings of one smooth strip, top to bottom, revolved around y.
// Bands next to a pole have one triangle per segment.
void AddStrip(MeshData& mesh, const std::vector<Ring>& rings, int segments) {
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    // The first column is repeated at the end: both lie at the same place, but u is 0 on one and 1
    // on the other, so the texture does not run backwards across the last segment. With 24
    // segments a ring has 25 vertices.
    const uint32_t columns = segments + 1;
    for (const Ring& ring : rings) {
        for (int j = 0; j <= segments; ++j) {
            float theta = 2.0f * math::Pi * j / segments;
            float c = std::cos(theta), s = std::sin(theta);
            float r = ring.pole ? 0.0f : ring.radius;
            mesh.positions.emplace_back(r * c, ring.y, r * s);
            mesh.normals.push_back(
                glm::normalize(Vector3(ring.normal.x * c, ring.normal.y, ring.normal.x * s)));
            mesh.uvs.emplace_back(static_cast<float>(j) / segments, ring.v);
        }
    }
    for (uint32_t i = 0; i + 1 < rings.size(); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            uint32_t a = first + i * columns + j, b = a + 1;
            uint32_t c = a + columns, d = c + 1;
            // At a pole all columns share one point, so a and b coincide in the upper ring, or c
            // and d in the lower one, and that triangle would have no area. A default sphere thus
            // has 14 * 48 + 2 * 24 = 720 triangles.
            if (!rings[i].pole) mesh.indices.insert(mesh.indices.end(), {a, b, c});
            if (!rings[i + 1].pole) mesh.indices.insert(mesh.indices.end(), {b, d, c});
        }
    }
}

// A square face of side 1 whose centre is `normal * offset`. The corners run
// (-u,-v), (-u,+v), (+u,+v), (+u,-v) with u = normal x v, which winds the two
// triangles so that they face along `normal`.
void AddFace(MeshData& mesh, const Vector3& normal, const Vector3& v, float offset) {
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    // The side comes out as 1 only if normal and v are unit length and perpendicular; parallel
    // ones give a zero u and a collapsed face.
    const Vector3 u = glm::cross(normal, v);
    const Vector3 centre = normal * offset;
    const std::array<Vector2, 4> corners{{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}};
    for (const Vector2& k : corners) {
        mesh.positions.push_back(centre + 0.5f * k.x * u + 0.5f * k.y * v);
        mesh.normals.push_back(normal);
        mesh.uvs.emplace_back(0.5f * (k.x + 1), 0.5f * (k.y + 1));
    }
    mesh.indices.insert(mesh.indices.end(),
                        {first, first + 1, first + 2, first, first + 2, first + 3});
}

// The polar angle phi runs from 0 at the top to pi at the bottom. The v coordinate assumes a shape
// centred on y = 0: for a capsule of height 2, y = 0.5 gives 0.5 + 0.5 / 2 = 0.75.
Ring HemisphereRing(float phi, float centreY, float totalHeight) {
    float y = centreY + 0.5f * std::cos(phi);
    return {0.5f * std::sin(phi), y, {std::sin(phi), std::cos(phi)}, 0.5f + y / totalHeight, false};
}

} // namespace

MeshBounds MeshData::Bounds() const {
    // Without this an empty mesh would return the inverted starting values, with min above max.
    if (positions.empty()) return {};
    MeshBounds b{Vector3(std::numeric_limits<float>::max()),
                 Vector3(std::numeric_limits<float>::lowest())};
    for (const Vector3& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

MeshData ProceduralMesh::Generate(MeshKind kind) {
    switch (kind) {
    case MeshKind::Box:
        return Box();
    case MeshKind::Cylinder:
        return Cylinder();
    case MeshKind::Sphere:
        return Sphere();
    case MeshKind::Capsule:
        return Capsule();
    case MeshKind::Plane:
        return Plane();
    case MeshKind::Quad:
        return Quad();
    }
    return {};
}

const MeshData& ProceduralMesh::Shared(MeshKind kind) {
    // The first call builds all kinds, and the references handed out stay valid until the program
    // exits. The enum value is the index, so the kinds must count up from 0 without gaps.
    static const std::array<MeshData, std::size(AllMeshKinds)> meshes = [] {
        std::array<MeshData, std::size(AllMeshKinds)> all;
        for (MeshKind k : AllMeshKinds)
            all[static_cast<std::size_t>(k)] = Generate(k);
        return all;
    }();
    return meshes[static_cast<std::size_t>(kind)];
}

MeshData ProceduralMesh::Box() {
    MeshData mesh;
    const Vector3 up = axis::Up, forward = axis::Forward;
    AddFace(mesh, axis::Right, up, 0.5f);
    AddFace(mesh, -axis::Right, up, 0.5f);
    AddFace(mesh, axis::Forward, up, 0.5f);
    AddFace(mesh, -axis::Forward, up, 0.5f);
    // The top and bottom need another v, since up is parallel to their normals.
    AddFace(mesh, axis::Up, forward, 0.5f);
    AddFace(mesh, -axis::Up, -forward, 0.5f);
    return mesh;
}

MeshData ProceduralMesh::Cylinder(int segments) {
    segments = std::max(segments, 3);
    MeshData mesh;
    // Caps and side are separate strips so that the rim has a hard edge.
    AddStrip(mesh, {{0, 1, {0, 1}, 0.5f, true}, {0.5f, 1, {0, 1}, 1, false}}, segments);
    AddStrip(mesh, {{0.5f, 1, {1, 0}, 1, false}, {0.5f, -1, {1, 0}, 0, false}}, segments);
    // The bottom cap runs from rim to centre, the reverse of the top one; listing its centre first
    // would turn its triangles inwards.
    AddStrip(mesh, {{0.5f, -1, {0, -1}, 0, false}, {0, -1, {0, -1}, 0.5f, true}}, segments);
    return mesh;
}

MeshData ProceduralMesh::Sphere(int segments, int rings) {
    segments = std::max(segments, 3);
    // A single band would have a pole at both ends and so produce no triangles.
    rings = std::max(rings, 2);
    std::vector<Ring> profile;
    for (int i = 0; i <= rings; ++i) {
        Ring ring = HemisphereRing(math::Pi * i / rings, 0.0f, 1.0f);
        ring.pole = i == 0 || i == rings;
        profile.push_back(ring);
    }
    MeshData mesh;
    AddStrip(mesh, profile, segments);
    return mesh;
}

MeshData ProceduralMesh::Capsule(int segments, int rings) {
    segments = std::max(segments, 3);
    // Rings per half: 16 gives 8, and so does 15; 0 or less still gives 1.
    const int half = std::max((rings + 1) / 2, 1);
    std::vector<Ring> profile;
    // The equator ring appears twice, once per half-sphere; the band between
    // the two copies is the straight middle.
    for (int i = 0; i <= half; ++i)
        profile.push_back(HemisphereRing(0.5f * math::Pi * i / half, 0.5f, 2.0f));
    for (int i = 0; i <= half; ++i)
        profile.push_back(HemisphereRing(0.5f * math::Pi * (1.0f + float(i) / half), -0.5f, 2.0f));
    profile.front().pole = profile.back().pole = true;
    MeshData mesh;
    AddStrip(mesh, profile, segments);
    return mesh;
}

MeshData ProceduralMesh::Plane(int cells) {
    cells = std::max(cells, 1);
    MeshData mesh;
    const uint32_t side = cells + 1;
    for (int iz = 0; iz <= cells; ++iz) {
        for (int ix = 0; ix <= cells; ++ix) {
            float u = float(ix) / cells, v = float(iz) / cells;
            mesh.positions.emplace_back(10.0f * (u - 0.5f), 0.0f, 10.0f * (v - 0.5f));
            mesh.normals.push_back(axis::Up);
            mesh.uvs.emplace_back(u, v);
        }
    }
    for (uint32_t iz = 0; iz < static_cast<uint32_t>(cells); ++iz) {
        for (uint32_t ix = 0; ix < static_cast<uint32_t>(cells); ++ix) {
            // With 10 cells a row has 11 vertices, so the cell at ix = 2, iz = 1 has corners 13,
            // 14, 24 and 25.
            uint32_t p00 = iz * side + ix, p10 = p00 + 1;
            uint32_t p01 = p00 + side, p11 = p01 + 1;
            mesh.indices.insert(mesh.indices.end(), {p00, p01, p10, p10, p01, p11});
        }
    }
    return mesh;
}

MeshData ProceduralMesh::Quad() {
    MeshData mesh;
    AddFace(mesh, -axis::Forward, axis::Up, 0.0f);
    return mesh;
}

} // namespace engine
