#pragma once
// The menu's words: the level about to be played, and for a player who has
// not yet bought anything (the first level) the one thing to do, tap a product.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class MenuHeader : public engine::Component {
public:
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Object> prompt;

protected:
    void LateUpdate() override;
};
