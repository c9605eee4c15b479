#pragma once
// A soft round shadow to lay under things: black, its alpha falling from the
// middle to nothing at the rim with no visible edge.
#include "engine/render/Texture.h"

#include <string>

namespace engine {

// `size` pixels square; the alpha at a distance r (0 in the middle, 1 at the
// rim) is (1 - r²) to the power `falloff`.
Texture SoftDiscImage(std::string name, int size, float falloff);

} // namespace engine
