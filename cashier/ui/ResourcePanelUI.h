#pragma once
// A panel of four resource labels; the game writes none of them.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class ResourcePanelUI : public engine::Component {
public:
    engine::Handle<engine::Text> ResourceOneText;
    engine::Handle<engine::Text> ResourceTwoText;
    engine::Handle<engine::Text> ResourceThreeText;
    engine::Handle<engine::Text> ResourceFourText;
};
