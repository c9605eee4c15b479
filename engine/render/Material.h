#pragma once
// How a surface looks: a base colour, lit or unlit, an optional glow, an
// optional procedural texture and an optional image. Materials are plain
// values; two renderers with equal materials share a draw batch.
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

struct Material {
    Material() = default;
    explicit Material(Color color_, bool lit_ = true) : color(color_), lit(lit_) {}

    Color color = Color::White();
    // Unlit surfaces ignore lights and fog shading and show their colour as is.
    bool lit = true;
    std::optional<Color> emissive;
    // Name of a texture the renderer generates ("checker" or "wood"); empty for none.
    std::string texture;
    // An image multiplied into the colour through the mesh's uvs; shared, compared by identity.
    TextureRef image;

    friend bool operator==(const Material&, const Material&) = default;

    std::size_t Hash() const;
};

} // namespace engine
