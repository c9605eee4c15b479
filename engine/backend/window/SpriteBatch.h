#pragma once
// Textured, coloured quads gathered on the CPU and sent in one draw per flush:
// the whole interface, and the world-space labels.
#include "engine/backend/window/GlProgram.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct UvRect;

class SpriteBatch {
public:
    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // A quad by its four corners (counter-clockwise from bottom-left) and uv rectangle.
    void AddQuad(const Vector3 corners[4], Vector2 uvMin, Vector2 uvMax, const Color& color);
    // An axis-aligned rectangle in the batch's plane (z = 0).
    void AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color);
    bool Empty() const { return vertices_.empty(); }
    size_t QuadCount() const { return vertices_.size() / 4; }

    // Draws everything added since the last flush with `matrix` (to clip space). Returns
    // the number of draws made (0 or 1).
    int Flush(const glm::mat4& matrix, GLuint texture);
    void Clear() { vertices_.clear(); }

private:
    struct Vertex {
        float x, y, z;
        float u, v;
        uint8_t rgba[4];
    };

    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t indexCapacity_ = 0;
    std::vector<Vertex> vertices_;
};

} // namespace engine
