#pragma once
// Starts the platform SDKs when the start-up scene loads and opens the game
// scene two seconds after the publisher SDK reports ready, once.
#include "engine/core/Component.h"

class SdkManager : public engine::Component {
public:
    bool _nextSceneTriggered = false;

    void OnPublisherSdkReady();
    void ToTheNextScene();

protected:
    void OnCreate() override;
    void Update() override;

    // The social SDK's completion handler: activation and the two tracking
    // switches. Static, so that a late answer still reaches it.
    static void OnInitComplete();
};
