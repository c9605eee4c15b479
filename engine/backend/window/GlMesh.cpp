/*
 * Puts a MeshData on the GPU and draws many copies of it with one call. The constructor
 * interleaves the vertex data, filters the indices and records the whole layout in a vertex array,
 * including an instance buffer that has no storage yet. Draw fills that buffer and issues the
 * instanced call. Construction, drawing and destruction all need the GL context to be current, and
 * the shader's inputs must use the attribute locations set here.
 */
#include "engine/backend/window/GlMesh.h"

#include "engine/core/Log.h"
#include "engine/render/ProceduralMesh.h"

#include <cstddef>
#include <string>

namespace engine {

namespace {

// Twelve floats, 48 bytes, which is the stride given to GL. The offsets come from offsetof, so a
// field can move, but a change of its size needs the matching attribute call changed too.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

// Meshes without paints are white with the default gloss.
constexpr Color Unpainted{1, 1, 1, 0.2f};

// An index past the vertices reads whatever the GPU gives for it: zeros on one,
// another vertex's data on another (WebGL's robust access), which draws long
// stray triangles. Such triangles are left out, with an error line: the mesh is wrong.
std::vector<uint32_t> TrianglesInRange(const MeshData& data) {
    std::vector<uint32_t> kept;
    kept.reserve(data.indices.size());
    size_t dropped = 0;
    // Leftover indices that make no full triangle are ignored and not counted as dropped: 7
    // indices give two triangles.
    for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        const uint32_t* t = &data.indices[i];
        if (t[0] < data.VertexCount() && t[1] < data.VertexCount() && t[2] < data.VertexCount())
            kept.insert(kept.end(), t, t + 3);
        else
            ++dropped;
    }
    if (dropped > 0)
        Log::Error("mesh: " + std::to_string(dropped) + " of " +
                   std::to_string(data.indices.size() / 3) + " triangles name vertices past its " +
                   std::to_string(data.VertexCount()) + "; they are left out");
    return kept;
}

} // namespace

GlMesh::GlMesh(const MeshData& data) {
    std::vector<Vertex> vertices(data.VertexCount());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& p = data.positions[i];
        // The positions set the vertex count. Shorter lists are filled up with an upward normal, a
        // zero uv and the unpainted colour.
        Vector3 n = i < data.normals.size() ? data.normals[i] : Vector3(0, 1, 0);
        Vector2 uv = i < data.uvs.size() ? data.uvs[i] : Vector2(0);
        Color c = i < data.colors.size() ? data.colors[i] : Unpainted;
        vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
    }
    const std::vector<uint32_t> indices = TrianglesInRange(data);
    indexCount_ = static_cast<GLsizei>(indices.size());

    glGenVertexArrays(1, &vao_);
    // Bound first, because the attribute settings and the index buffer binding below are recorded
    // in it.
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Each pointer call takes the buffer bound to GL_ARRAY_BUFFER at that moment, so vertices_
    // must be bound here and instances_ for the per-instance attributes.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));

    glGenBuffers(1, &indices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);

    // Per-instance attributes: the matrix takes locations 3 to 6, the colour 7.
    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    for (int column = 0; column < 4; ++column) {
        // A matrix attribute fills one location per column, 16 bytes apart: column 2 goes to
        // location 5 at offset 32. This relies on model being the first field of InstanceData.
        GLuint location = 3 + column;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(sizeof(glm::vec4) * column));
        // Moves on once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(offsetof(InstanceData, color)));
    glVertexAttribDivisor(7, 1);
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &instances_);
    glDeleteVertexArrays(1, &vao_);
}

void GlMesh::Draw(const std::vector<InstanceData>& instances) {
    // Also covers a mesh whose triangles were all left out.
    if (instances.empty() || indexCount_ == 0) return;
    glBindVertexArray(vao_);
    // The vertex array does not remember this binding, so it is made again before the upload.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData));
    if (instances.size() > instanceCapacity_) {
        // Doubling spares a new allocation for each small rise: 10 instances reserve room for 20,
        // and the next growth comes at 21, to 42. The buffer never shrinks.
        instanceCapacity_ = instances.size() * 2;
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(InstanceData)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
}

} // namespace engine
