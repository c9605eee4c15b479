// The built shapes are closed and wound outwards: the signed volume of a
// closed mesh, summed over its triangles, is positive and equals the shape's
// volume only when every triangle faces out. Vertex normals lean the same way
// as their triangles, and a part keeps its paint.
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

float SignedVolume(const MeshData& m) {
    double v = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                      c = m.positions[m.indices[i + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return float(v);
}

// Every vertex normal points to the same side as each triangle it belongs to.
int NormalsAgainstTheirTriangles(const MeshData& m) {
    int bad = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        const Vector3 n =
            glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::length(n) < 1e-9f) continue;
        for (uint32_t k : {a, b, c})
            if (glm::dot(m.normals[k], n) < 0) ++bad;
    }
    return bad;
}

const float Pi = 3.14159265f;
// The area of a regular polygon of n sides inscribed in a circle of radius r.
float Polygon(int n, float r) {
    return 0.5f * n * r * r * std::sin(2 * Pi / n);
}

struct ShapeCase {
    const char* name;
    MeshData mesh;
    float volume;
    float tolerance;
};

TEST(MeshBuilder, ShapesAreClosedAndWoundOutwards) {
    const std::vector<Vector2> lShape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    const ShapeCase cases[] = {
        {"cylinder lathe", shapes::Lathe({{0, 1}, {0.5f, 1}, {0.5f, -1}, {0, -1}}, 24),
         Polygon(24, 0.5f) * 2, 1e-4f},
        // A cone: a third of its cylinder.
        {"cone lathe", shapes::Lathe({{0, 1}, {1, 0}, {0, 0}}, 32), Polygon(32, 1) / 3, 1e-4f},
        // A ring (the profile turns back up the inside): a tube minus its hole.
        {"ring lathe", shapes::Lathe({{1, 1}, {2, 1}, {2, 0}, {1, 0}, {1, 1}}, 48),
         Polygon(48, 2) - Polygon(48, 1), 1e-3f},
        {"square box", shapes::RoundedBox({2, 3, 4}, 0, 3), 24, 1e-4f},
        // A unit cube rounded by r = 0.2 loses (1 - pi/4) r^2 (1 - 2r) along each of its 12
        // edges and 8 r^3 - 4/3 pi r^3 at its corners; four steps a quarter turn come close.
        {"rounded box", shapes::RoundedBox({1, 1, 1}, 0.2f, 4),
         1 - 12 * (1 - Pi / 4) * 0.04f * 0.6f - (8 - 4 * Pi / 3) * 0.008f, 0.01f},
        {"concave extrusion", shapes::Extrusion(lShape, 0.5f), 4 * 0.5f, 1e-4f},
        {"clockwise outline",
         shapes::Extrusion({{0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}, 1), 4, 1e-4f},
    };
    for (const ShapeCase& c : cases) {
        EXPECT_NEAR(SignedVolume(c.mesh), c.volume, c.tolerance) << c.name;
        EXPECT_EQ(NormalsAgainstTheirTriangles(c.mesh), 0) << c.name;
        EXPECT_EQ(c.mesh.normals.size(), c.mesh.positions.size()) << c.name;
        EXPECT_EQ(c.mesh.uvs.size(), c.mesh.positions.size()) << c.name;
    }
}

TEST(MeshBuilder, PartsKeepTheirPaintAndPlacementEvenWhenMirrored) {
    MeshBuilder b;
    const MeshData box = shapes::RoundedBox({1, 1, 1}, 0, 1);
    b.Add(box, {Color(1, 0, 0), 0.7f}, Placement({5, 0, 0}));
    // A mirroring scale turns the winding inside out unless the builder turns it back.
    b.Add(box, {Color(0, 0, 1), 0.1f}, Placement({-5, 0, 0}, Vector3(0), {-2, 1, 1}));
    const MeshData& m = b.Data();
    ASSERT_EQ(m.colors.size(), m.positions.size());
    EXPECT_NEAR(SignedVolume(m), 1 + 2, 1e-4f);
    EXPECT_EQ(NormalsAgainstTheirTriangles(m), 0);
    const size_t half = box.positions.size();
    EXPECT_EQ(m.colors[0], Color(1, 0, 0, 0.7f));
    EXPECT_EQ(m.colors[half], Color(0, 0, 1, 0.1f));
    EXPECT_NEAR(m.positions[0].x, 5 + box.positions[0].x, 1e-6f);
    EXPECT_NEAR(m.positions[half].x, -5 - 2 * box.positions[0].x, 1e-6f);
}

TEST(MeshBuilder, PartsWithTheirOwnPaintAreTintedByThePartsPaint) {
    MeshData part = shapes::RoundedBox({1, 1, 1}, 0, 1);
    part.colors.assign(part.positions.size(), Color(0.5f, 1, 1, 0.9f));
    MeshBuilder b;
    b.Add(part, {Color(1, 0.5f, 1), 0.2f});
    EXPECT_EQ(b.Data().colors[0], Color(0.5f, 0.5f, 1, 0.9f)); // the part's own gloss stays
}

} // namespace
