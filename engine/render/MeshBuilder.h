#pragma once
// Builds meshes in code from a few kinds of part, each with its own paint,
// into one mesh that draws in one call: surfaces of revolution (lathe
// profiles), extruded outlines, rounded and bevelled boxes, and any other mesh
// placed where it belongs. The parts follow the winding and normal rules of
// ProceduralMesh, and every vertex carries its part's paint (MeshData::colors).
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/ProceduralMesh.h"

#include <glm/mat4x4.hpp>

#include <vector>

namespace engine {

// The paint of one part: a colour and how glossy it is.
struct Paint {
    Color color = Color::White();
    float gloss = 0.2f;
};

// Where a part goes in the mesh: moved, turned (Euler degrees, z then x then y) and scaled.
glm::mat4 Placement(Vector3 position, Vector3 euler = Vector3(0), Vector3 scale = Vector3(1));

class MeshBuilder {
public:
    // Appends `part`, painted `paint` and placed by `placement`. The part's own
    // vertex colours, if any, are multiplied by the paint.
    MeshBuilder& Add(const MeshData& part, const Paint& paint,
                     const glm::mat4& placement = glm::mat4(1));

    const MeshData& Data() const { return mesh_; }
    MeshData Take() { return std::move(mesh_); }

private:
    MeshData mesh_;
};

namespace shapes {

// A surface of revolution about the y axis. `profile` holds (radius, y) points
// from the top down; a point of radius 0 closes the surface on the axis.
// Corners sharper than `creaseDegrees` keep a hard edge; smoother ones are shaded smooth.
MeshData Lathe(const std::vector<Vector2>& profile, int segments = 24, float creaseDegrees = 40);

// A flat outline (x, y, either winding, no self-crossings) extruded along z
// from -depth/2 to +depth/2 and closed at both ends. Sides are shaded flat.
MeshData Extrusion(const std::vector<Vector2>& outline, float depth);

// A centred box of `size` whose edges and corners are rounded with `radius`
// (clamped to half the smallest side), in `segments` steps per quarter turn;
// one segment gives a bevelled (chamfered) box.
MeshData RoundedBox(Vector3 size, float radius, int segments = 3);

// A disc of radius 0.5 on the xz plane facing +y, with `segments` around.
MeshData Disc(int segments = 24);

} // namespace shapes

} // namespace engine
