#include "engine/backend/window/UiRenderer.h"

#include "engine/backend/window/FontAtlas.h"
#include "engine/backend/window/SpriteBatch.h"

namespace engine {

int UiRenderer::Draw(Engine&, int, int, SpriteBatch&, FontAtlas&) {
    quads_ = 0;
    return 0;
}

bool UiRenderer::CollectWorldText(Engine&, SpriteBatch&, FontAtlas&) {
    return false;
}

} // namespace engine
