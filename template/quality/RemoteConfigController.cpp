/*
 * Keeps the first controller as Instance across scene loads and destroys the object of a later
 * one.
 */
#include "template/quality/RemoteConfigController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

engine::Handle<RemoteConfigController> RemoteConfigController::Instance;

void RemoteConfigController::OnCreate() {
    if (Instance && Instance.Get() != this) {
        engine::Log::Info("RemoteConfigController: only one instance may run; removing this one");
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    // Separate from the record that QualitySettingsGeneral puts in GlobalVariables.
    RemoteConfigData = std::make_shared<RemoteConfig>();
    engine::Engine::Current().DontDestroyOnLoad(gameObject());
}
