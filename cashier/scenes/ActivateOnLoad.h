#pragma once
// Activates objects when the scene load reaches this component, so that
// objects whose place in the tree comes early (interface elements under a
// canvas made first) are created and started in the scene order the game
// needs: here, the upgrade buttons after the level manager and the economy.
#include "engine/core/Component.h"

#include <vector>

class ActivateOnLoad : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> objects;

protected:
    void OnEnable() override {
        for (const auto& h : objects)
            if (engine::Object* o = h.Get()) o->SetActive(true);
    }
};
