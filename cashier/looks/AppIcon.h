#pragma once
// The game's icon for a phone's home screen, painted in code from the game's
// own money: a banknote with a pile of coins over it, on a full square, so that
// a launcher's round or rounded mask keeps all of it (the middle 80%).
#include "engine/render/Texture.h"

namespace scenes {

// A square of `size` pixels (16 to 2048).
engine::Texture PaintAppIcon(int size);

} // namespace scenes
