#pragma once
// A mesh on the GPU, drawn instanced: per vertex a position, a normal, a uv
// and a paint (location 8); per instance a local-to-world matrix and a colour.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include <vector>

namespace engine {

struct MeshData;

struct InstanceData {
    glm::mat4 model;
    glm::vec4 color;
};

class GlMesh {
public:
    explicit GlMesh(const MeshData& data);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // One instanced draw of `instances` (the instance buffer is refilled each call).
    void Draw(const std::vector<InstanceData>& instances);
    int IndexCount() const { return indexCount_; }

private:
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0, instances_ = 0;
    GLsizei indexCount_ = 0;
    size_t instanceCapacity_ = 0;
};

} // namespace engine
