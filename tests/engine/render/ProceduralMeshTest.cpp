/*
 * Compares the shared procedural meshes with a table of expected counts and bounds, then with
 * rules that follow from geometry: unit normals, uvs within [0, 1], indices in range, outward
 * winding and a constant radius. The first two tests reach the meshes by kind through
 * ProceduralMesh::Shared, the later ones through the accessor named after the shape. ASSERT ends a
 * test at the first bad element, so one broken mesh does not print a failure per vertex.
 */
#include "engine/render/ProceduralMesh.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct MeshCase {
    MeshKind kind;
    std::size_t vertices;
    std::size_t triangles;
    Vector3 min, max;
};

// Grid shapes repeat the seam column, so 24 segments need 25 columns. The sphere's 17 rows make 16
// bands; the two pole bands have one triangle per segment, the other 14 have two: 2 * 24 + 14 * 48
// = 720 = 2 * 24 * 15.
const MeshCase kCases[] = {
    {MeshKind::Box, 24, 12, Vector3(-0.5f), Vector3(0.5f)},
    {MeshKind::Cylinder, 3 * 2 * 25, 4 * 24, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {MeshKind::Sphere, 17 * 25, 2 * 24 * 15, Vector3(-0.5f), Vector3(0.5f)},
    {MeshKind::Capsule, 18 * 25, 2 * 24 * 16, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {MeshKind::Plane, 11 * 11, 200, {-5, 0, -5}, {5, 0, 5}},
    {MeshKind::Quad, 4, 2, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
};

// The label tells min from max, since a failure is reported at a line inside this helper.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

} // namespace

TEST(ProceduralMesh, CountsBoundsAndAttributesOfEveryKind) {
    for (const MeshCase& c : kCases) {
        SCOPED_TRACE(std::string(MeshKindName(c.kind)));
        const MeshData& mesh = ProceduralMesh::Shared(c.kind);
        EXPECT_EQ(mesh.VertexCount(), c.vertices);
        EXPECT_EQ(mesh.TriangleCount(), c.triangles);
        // The vertex loop below indexes normals and uvs by vertex number, so a shorter array has
        // to stop the test here.
        ASSERT_EQ(mesh.normals.size(), mesh.VertexCount());
        ASSERT_EQ(mesh.uvs.size(), mesh.VertexCount());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        MeshBounds b = mesh.Bounds();
        ExpectNear(b.min, c.min, "min");
        ExpectNear(b.max, c.max, "max");
        for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
            ASSERT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-5f) << "normal " << i;
            ASSERT_GE(mesh.uvs[i].x, 0.0f);
            ASSERT_LE(mesh.uvs[i].x, 1.0f);
            ASSERT_GE(mesh.uvs[i].y, 0.0f);
            ASSERT_LE(mesh.uvs[i].y, 1.0f);
        }
        for (uint32_t index : mesh.indices)
            ASSERT_LT(index, mesh.VertexCount());
    }
}

TEST(ProceduralMesh, TrianglesFaceOutwardAndHaveArea) {
    // Winding: cross(b - a, c - a) must agree with the vertex normals.
    for (MeshKind kind : AllMeshKinds) {
        SCOPED_TRACE(std::string(MeshKindName(kind)));
        const MeshData& mesh = ProceduralMesh::Shared(kind);
        for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
            uint32_t ia = mesh.indices[3 * t], ib = mesh.indices[3 * t + 1],
                     ic = mesh.indices[3 * t + 2];
            const Vector3 &a = mesh.positions[ia], &b = mesh.positions[ib], &c = mesh.positions[ic];
            Vector3 face = glm::cross(b - a, c - a);
            // The cross product is twice the triangle's area. This runs before the winding check
            // because a zero face would also fail the dot product there and be misreported as
            // facing inward.
            ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << t;
            // The sum is left unnormalised because just the sign of the dot product matters.
            Vector3 n = mesh.normals[ia] + mesh.normals[ib] + mesh.normals[ic];
            ASSERT_GT(glm::dot(face, n), 0.0f) << "triangle " << t << " faces inward";
        }
    }
}

TEST(ProceduralMesh, RoundShapesKeepTheirRadius) {
    for (const Vector3& p : ProceduralMesh::Sphere().positions)
        ASSERT_NEAR(glm::length(p), 0.5f, 1e-5f);
    for (const Vector3& p : ProceduralMesh::Capsule().positions) {
        // Distance from the capsule's core segment, y in [-0.5, 0.5].
        Vector3 core(0, std::clamp(p.y, -0.5f, 0.5f), 0);
        // A cap vertex at y = 1 is measured from (0, 0.5, 0), a side vertex at y = 0.2 from (0,
        // 0.2, 0); both must be 0.5 away.
        ASSERT_NEAR(glm::length(p - core), 0.5f, 1e-5f);
    }
}

TEST(ProceduralMesh, QuadFacesACameraLookingForwardFromBehindIt) {
    const MeshData quad = ProceduralMesh::Quad();
    for (const Vector3& n : quad.normals)
        ExpectNear(n, {0, 0, -1}, "quad normal");
    // uv (0, 0) at the bottom-left as that camera sees it.
    for (std::size_t i = 0; i < quad.VertexCount(); ++i)
        EXPECT_EQ(quad.uvs[i], Vector2(quad.positions[i].x + 0.5f, quad.positions[i].y + 0.5f));
}
