/*
 * Turns profiles, outlines and sizes into indexed triangles, and joins such parts into one mesh.
 * The shapes functions add vertices through Vertex and hand corners to Triangle, which settles the
 * winding from an outward direction, so that they need not order corners themselves.
 * MeshBuilder::Add copies a part behind what the mesh already holds, placing its vertices,
 * shifting its indices and giving each vertex a colour. Vertices are repeated where normals or uvs
 * must differ, at hard edges and seams.
 */
#include "engine/render/MeshBuilder.h"

#include "engine/math/Mathf.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Appends one triangle, wound so that it faces along `outward`.
void Triangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, const Vector3& outward) {
    // The cross product points to the side from which a, b, c run counter-clockwise; only its sign
    // against `outward` matters. A triangle of no area gives 0 and keeps its order.
    const Vector3 n =
        glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    if (glm::dot(n, outward) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

uint32_t Vertex(MeshData& mesh, Vector3 p, Vector3 n, Vector2 uv) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(n);
    mesh.uvs.push_back(uv);
    return static_cast<uint32_t>(mesh.positions.size() - 1);
}

float Cross2(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Needs a, b, c counter-clockwise, which the corner test in Triangulate assures before it calls. A
// point on an edge counts as inside, so that no ear is cut through a corner that touches it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float d1 = Cross2(b - a, p - a), d2 = Cross2(c - b, p - b), d3 = Cross2(a - c, p - c);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Ear clipping of a simple polygon wound counter-clockwise; returns index triples.
std::vector<uint32_t> Triangulate(const std::vector<Vector2>& poly) {
    std::vector<uint32_t> left(poly.size()), out;
    for (uint32_t i = 0; i < left.size(); ++i)
        left[i] = i;
    size_t guard = 0;
    while (left.size() > 3 && guard < poly.size() * poly.size()) {
        ++guard;
        bool clipped = false;
        for (size_t i = 0; i < left.size(); ++i) {
            const uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                           ic = left[(i + 1) % left.size()];
            const Vector2 a = poly[ia], b = poly[ib], c = poly[ic];
            if (Cross2(b - a, c - b) <= 0) continue; // a reflex corner is no ear
            bool empty = true;
            for (uint32_t k : left)
                if (k != ia && k != ib && k != ic && InTriangle(poly[k], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break; // degenerate outline: fan the rest rather than loop
    }
    // Also emits the last triangle of a normal run: a pentagon loses two ears in the loop, and the
    // three corners left make its third triangle.
    for (size_t i = 1; i + 1 < left.size(); ++i)
        out.insert(out.end(), {left[0], left[i], left[i + 1]});
    return out;
}

} // namespace

// Multiplied so that a point is scaled first, then turned about z, x and y, and moved last; the
// scale therefore leaves the position alone.
glm::mat4 Placement(Vector3 position, Vector3 euler, Vector3 scale) {
    const glm::vec3 r = glm::radians(euler);
    const glm::quat q = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                        glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                        glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    glm::mat4 m = glm::translate(glm::mat4(1), position) * glm::mat4_cast(q);
    return glm::scale(m, scale);
}

MeshBuilder& MeshBuilder::Add(const MeshData& part, const Paint& paint,
                              const glm::mat4& placement) {
    const auto first = static_cast<uint32_t>(mesh_.positions.size());
    // The inverse transpose keeps normals at right angles to a surface that is scaled unevenly:
    // with scale (2, 1, 1) a normal along (1, 1, 0) becomes one along (0.5, 1, 0). It needs a
    // placement with an inverse, so no scale may be 0.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
    // A mirroring placement turns the winding inside out; swap two corners back.
    const bool mirrored = glm::determinant(glm::mat3(placement)) < 0;
    for (size_t i = 0; i < part.positions.size(); ++i) {
        mesh_.positions.push_back(Vector3(placement * glm::vec4(part.positions[i], 1)));
        Vector3 n = i < part.normals.size() ? part.normals[i] : Vector3(0, 1, 0);
        mesh_.normals.push_back(glm::normalize(normalMatrix * n));
        mesh_.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vector2(0));
        Color c = paint.color;
        // Alpha carries gloss, not opacity. A part with colours of its own keeps its own alpha, so
        // that a mesh from another MeshBuilder keeps its glosses when it is added here with a new
        // tint.
        c.a = paint.gloss;
        if (i < part.colors.size()) {
            const Color& own = part.colors[i];
            c = {c.r * own.r, c.g * own.g, c.b * own.b, own.a};
        }
        mesh_.colors.push_back(c);
    }
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        uint32_t a = first + part.indices[i], b = first + part.indices[i + 1],
                 c = first + part.indices[i + 2];
        if (mirrored) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    return *this;
}

namespace shapes {

// Neighbouring bands share no vertices, which lets them meet in a hard or a smooth edge. Fewer
// than two profile points give an empty mesh, and fewer than 3 segments are raised to 3.
MeshData Lathe(const std::vector<Vector2>& profile, int segments, float creaseDegrees) {
    MeshData mesh;
    segments = std::max(segments, 3);
    const size_t n = profile.size();
    if (n < 2) return mesh;
    // The outward normal of each profile edge, in the (radius, y) plane: the
    // profile runs downwards, so outward is the edge direction turned left.
    std::vector<Vector2> edgeNormal(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        Vector2 d = profile[i + 1] - profile[i];
        // An edge straight down, (0, -1), gives (1, 0), away from the axis; a profile listed from
        // the bottom up would turn the surface inside out.
        Vector2 normal(-d.y, d.x);
        float len = glm::length(normal);
        edgeNormal[i] = len > 1e-8f ? normal / len : Vector2(1, 0);
    }
    // Cosines are compared, so greater means gentler: at 40 degrees the limit is about 0.77, a
    // turn of 30 (0.87) is smoothed and one of 90 (0) stays hard.
    const float creaseCos = std::cos(glm::radians(creaseDegrees));
    // Total profile length, for the v coordinate.
    std::vector<float> along(n, 0);
    for (size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + glm::length(profile[i] - profile[i - 1]);
    const float total = std::max(along.back(), 1e-6f);

    // Each edge is one band of quads; its two rings take the edge's normal, or
    // the average with the neighbouring edge where the turn is gentle.
    for (size_t e = 0; e + 1 < n; ++e) {
        Vector2 top = edgeNormal[e], bottom = edgeNormal[e];
        if (e > 0 && glm::dot(edgeNormal[e - 1], edgeNormal[e]) > creaseCos)
            top = glm::normalize(edgeNormal[e - 1] + edgeNormal[e]);
        if (e + 2 < n && glm::dot(edgeNormal[e], edgeNormal[e + 1]) > creaseCos)
            bottom = glm::normalize(edgeNormal[e] + edgeNormal[e + 1]);
        const Vector2 rings[2] = {profile[e], profile[e + 1]};
        const Vector2 normals[2] = {top, bottom};
        const float vs[2] = {1 - along[e] / total, 1 - along[e + 1] / total};
        const auto first = static_cast<uint32_t>(mesh.positions.size());
        // j runs to `segments` inclusive: the last column lies on the first but has u = 1, so that
        // a texture closes at the seam instead of running back to 0.
        for (int r = 0; r < 2; ++r)
            for (int j = 0; j <= segments; ++j) {
                const float theta = 2.0f * math::Pi * j / segments;
                const float c = std::cos(theta), s = std::sin(theta);
                Vertex(mesh, {rings[r].x * c, rings[r].y, rings[r].x * s},
                       glm::normalize(Vector3(normals[r].x * c, normals[r].y, normals[r].x * s)),
                       {static_cast<float>(j) / segments, vs[r]});
            }
        const uint32_t columns = segments + 1;
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            uint32_t a = first + j, b = a + 1, c = a + columns, d = c + 1;
            const float theta = 2.0f * math::Pi * (j + 0.5f) / segments;
            const Vector3 out(edgeNormal[e].x * std::cos(theta), edgeNormal[e].y,
                              edgeNormal[e].x * std::sin(theta));
            // A ring on the axis has its points in one place, so a triangle with an edge on that
            // ring would have no area; a cone's tip gets one triangle per segment, other bands
            // two.
            if (rings[0].x > 1e-6f) Triangle(mesh, a, b, c, out);
            if (rings[1].x > 1e-6f) Triangle(mesh, b, d, c, out);
        }
    }
    return mesh;
}

MeshData Extrusion(const std::vector<Vector2>& outline, float depth) {
    MeshData mesh;
    if (outline.size() < 3) return mesh;
    std::vector<Vector2> poly = outline;
    float area = 0;
    // Twice the signed area: a unit square gives 2 counter-clockwise and -2 clockwise. Triangulate
    // and the side normals below both count on the counter-clockwise order.
    for (size_t i = 0; i < poly.size(); ++i)
        area += Cross2(poly[i], poly[(i + 1) % poly.size()]);
    if (area < 0) std::reverse(poly.begin(), poly.end());
    Vector2 lo(1e30f), hi(-1e30f);
    for (Vector2 p : poly) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const Vector2 span = glm::max(hi - lo, Vector2(1e-6f));
    const float h = depth * 0.5f;
    const std::vector<uint32_t> caps = Triangulate(poly);
    for (float side : {-1.0f, 1.0f}) {
        const auto first = static_cast<uint32_t>(mesh.positions.size());
        const Vector3 normal(0, 0, side);
        for (Vector2 p : poly)
            Vertex(mesh, {p.x, p.y, side * h}, normal, (p - lo) / span);
        for (size_t i = 0; i + 2 < caps.size(); i += 3)
            Triangle(mesh, first + caps[i], first + caps[i + 1], first + caps[i + 2], normal);
    }
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const Vector2 d = b - a;
        if (glm::length(d) < 1e-8f) continue;
        // Counter-clockwise outline: outward is the edge turned right.
        const Vector3 normal = glm::normalize(Vector3(d.y, -d.x, 0));
        // u is shared out by edge number, not by length: with 4 edges, edge 1 spans 0.25 to 0.5
        // however long it is.
        const float u0 = static_cast<float>(i) / poly.size(), u1 = (i + 1.0f) / poly.size();
        uint32_t v0 = Vertex(mesh, {a.x, a.y, -h}, normal, {u0, 0});
        uint32_t v1 = Vertex(mesh, {b.x, b.y, -h}, normal, {u1, 0});
        uint32_t v2 = Vertex(mesh, {b.x, b.y, h}, normal, {u1, 1});
        uint32_t v3 = Vertex(mesh, {a.x, a.y, h}, normal, {u0, 1});
        Triangle(mesh, v0, v1, v2, normal);
        Triangle(mesh, v0, v2, v3, normal);
    }
    return mesh;
}

MeshData RoundedBox(Vector3 size, float radius, int segments) {
    MeshData mesh;
    segments = std::max(segments, 1);
    const Vector3 half = size * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    const Vector3 inner = half - Vector3(radius);
    // Grid lines along one axis: the rounded band at each end, the flat middle between.
    auto lines = [&](float h, float in) {
        // With half size 1, radius 0.5 and 2 segments the lines are -1, -0.75, -0.5, 0.5, 0.75 and
        // 1; without a radius two lines are enough.
        std::vector<float> out;
        if (radius <= 0) return std::vector<float>{-h, h};
        for (int k = 0; k <= segments; ++k)
            out.push_back(-h + radius * static_cast<float>(k) / segments);
        for (int k = 0; k <= segments; ++k)
            out.push_back(in + radius * static_cast<float>(k) / segments);
        return out;
    };
    const std::vector<float> grid[3] = {lines(half.x, inner.x), lines(half.y, inner.y),
                                        lines(half.z, inner.z)};
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vector3 faceNormal(0);
            faceNormal[axis] = side;
            const auto first = static_cast<uint32_t>(mesh.positions.size());
            const auto& gu = grid[u];
            const auto& gv = grid[v];
            for (float cv : gv)
                for (float cu : gu) {
                    Vector3 q(0);
                    q[axis] = side * half[axis];
                    q[u] = cu;
                    q[v] = cv;
                    // The grid point is pulled onto a sphere around the nearest point of the inner
                    // box. In the flat middle that point lies straight below q, so the normal is
                    // the face's; at a box corner three axes are clamped and it points out
                    // diagonally. With no radius q equals `core`, and faceNormal is used.
                    const Vector3 core = glm::clamp(q, -inner, inner);
                    Vector3 d = q - core;
                    Vector3 n = glm::length(d) > 1e-7f ? glm::normalize(d) : faceNormal;
                    Vector3 p = radius > 0 ? core + n * radius : q;
                    Vector2 uv((cu + half[u]) / size[u], (cv + half[v]) / size[v]);
                    Vertex(mesh, p, n, uv);
                }
            const auto cols = static_cast<uint32_t>(gu.size());
            for (uint32_t j = 0; j + 1 < gv.size(); ++j)
                for (uint32_t i = 0; i + 1 < cols; ++i) {
                    uint32_t a = first + j * cols + i, b = a + 1, c = a + cols, d = c + 1;
                    // Quads of the rounded bands may collapse where the corner wraps.
                    if (mesh.positions[a] == mesh.positions[b] &&
                        mesh.positions[c] == mesh.positions[d])
                        continue;
                    // Normals in a face's grid lean no further than the corner diagonal and keep a
                    // positive part along faceNormal, so it settles the winding of the rounded
                    // bands too.
                    Triangle(mesh, a, b, d, faceNormal);
                    Triangle(mesh, a, d, c, faceNormal);
                }
        }
    return mesh;
}

MeshData Disc(int segments) {
    MeshData mesh;
    segments = std::max(segments, 3);
    const uint32_t centre = Vertex(mesh, Vector3(0), axis::Up, {0.5f, 0.5f});
    for (int j = 0; j <= segments; ++j) {
        const float theta = 2.0f * math::Pi * j / segments;
        const float c = std::cos(theta), s = std::sin(theta);
        Vertex(mesh, {0.5f * c, 0, 0.5f * s}, axis::Up, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    // The ring's last point repeats its first, so the index after j needs no wrapping: the last
    // triangle ends on the repeat.
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j)
        Triangle(mesh, centre, centre + 1 + j, centre + 2 + j, axis::Up);
    return mesh;
}

} // namespace shapes

} // namespace engine
