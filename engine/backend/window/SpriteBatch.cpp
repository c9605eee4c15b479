/*
 * Collects quads as vertices on the CPU and draws them with one texture and one matrix per flush.
 * AddRect goes through AddQuad, which appends four vertices; Flush uploads them, draws them as
 * indexed triangles and empties the list. Quads are drawn in the order they were added, so later
 * ones blend over earlier ones. Blend and depth state are the caller's to set.
 */
#include "engine/backend/window/SpriteBatch.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

// The version directive has to open the shader source, so it follows the raw string's opening with
// no line break.
constexpr const char* VertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

constexpr const char* FragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

SpriteBatch::SpriteBatch() : program_(VertexShader, FragmentShader) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    // The index buffer binding is part of the vertex array's state, so it is made while vao_ is
    // bound and stays with it for Flush.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBindVertexArray(0);
}

SpriteBatch::~SpriteBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

void SpriteBatch::AddQuad(const Vector3 corners[4], Vector2 uvMin, Vector2 uvMax,
                          const Color& color) {
    const Vector2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(
            {corners[i].x,
             corners[i].y,
             corners[i].z,
             uvs[i].x,
             uvs[i].y,
             {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)}});
}

void SpriteBatch::AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                          const Color& color) {
    const Vector3 corners[4] = {
        {min.x, min.y, 0}, {max.x, min.y, 0}, {max.x, max.y, 0}, {min.x, max.y, 0}};
    AddQuad(corners, uvMin, uvMax, color);
}

int SpriteBatch::Flush(const glm::mat4& matrix, GLuint texture) {
    // Without a valid program the quads are dropped, or they would pile up from frame to frame.
    if (vertices_.empty() || !program_.Valid()) {
        vertices_.clear();
        return 0;
    }
    const size_t quads = vertices_.size() / 4;
    glBindVertexArray(vao_);
    // The index pattern is the same for each quad, so it is rebuilt only when too short, at twice
    // the need: 10 quads take 60 indices and get 120, enough for 20.
    if (quads * 6 > indexCapacity_) {
        indexCapacity_ = quads * 6 * 2;
        std::vector<uint32_t> indices(indexCapacity_);
        for (size_t q = 0; q < indexCapacity_ / 6; ++q) {
            uint32_t b = static_cast<uint32_t>(q * 4);
            // Two triangles share the diagonal from corner 0 to corner 2; for q = 2 they are 8, 9,
            // 10 and 8, 10, 11.
            uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::copy(quad, quad + 6, indices.begin() + q * 6);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uMatrix"), 1, GL_FALSE, glm::value_ptr(matrix));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(program_.Uniform("uTexture"), 0);
    glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    vertices_.clear();
    return 1;
}

} // namespace engine
