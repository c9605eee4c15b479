#include "template/startup/StartupServices.h"

#include "engine/core/Engine.h"
#include "template/quality/RemoteConfigController.h"
#include "template/startup/AttPermissionRequest.h"
#include "template/startup/EventManager.h"
#include "template/startup/SdkManager.h"

void BuildStartupServices(engine::Scene& scene) {
    // The configuration controller keeps the first of its kind alive across scene loads.
    scene.CreateObject("RemoteConfigController")->AddComponent<RemoteConfigController>();
    // A start-up scene opened again (the developer's level jump) reuses the analytics facade.
    if (!EventManager::Instance) {
        auto* analytics = scene.CreateObject("EventManager");
        analytics->AddComponent<EventManager>();
        engine::Engine::Current().DontDestroyOnLoad(*analytics);
    }
    scene.CreateObject("AttPermissionRequest")->AddComponent<AttPermissionRequest>();
    scene.CreateObject("SdkManager")->AddComponent<SdkManager>();
}
