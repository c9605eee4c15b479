/*
 * Holds one process-wide screen size, which starts at the portrait default and changes only
 * through SetSize().
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int width = Screen::DefaultWidth;
int height = Screen::DefaultHeight;
} // namespace

int Screen::Width() {
    return width;
}

int Screen::Height() {
    return height;
}

void Screen::SetSize(int w, int h) {
    width = std::max(w, 1);
    height = std::max(h, 1);
}

} // namespace engine
