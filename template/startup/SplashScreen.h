#pragma once
// The start-up scene's picture while the SDKs start and the game scene is
// two seconds away: the game's name over a loading bar that fills in that time.
#include "engine/core/Component.h"

namespace engine {
class Image;
}

class SplashScreen : public engine::Component {
public:
    engine::Handle<engine::Image> loadingBar;
    float loadingSeconds = 2;

protected:
    void Start() override;
    void Update() override;

private:
    float shownFor = 0;
};
