#pragma once
// On an environment's root: while the environment is shown, the camera the
// player sees clears to the environment's sky colour, so that each shop keeps
// its own sky behind the one camera.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"

class EnvironmentSky : public engine::Component {
public:
    engine::Color sky;
    engine::Handle<engine::Camera> camera;

protected:
    void OnEnable() override {
        if (engine::Camera* c = camera.Get()) c->backgroundColor = sky;
    }
};
