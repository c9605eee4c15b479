#include "template/startup/SdkManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PrimaryAnalyticsSdk.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/platform/SecondaryAnalyticsSdk.h"
#include "engine/platform/SocialSdk.h"
#include "template/quality/RemoteConfigController.h"

namespace {
constexpr float kDelayBeforeGameScene = 2.0f;
constexpr int kGameSceneIndex = 1;
} // namespace

void SdkManager::OnCreate() {
    engine::SecondaryAnalyticsSdk::Current().Initialize();
    engine::PrimaryAnalyticsSdk::Current().Initialize();

    auto& social = engine::SocialSdk::Current();
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        // The answer may come after this scene is gone: the handler needs no
        // component, only the SDK, which lives for the whole run.
        social.Initialize(&SdkManager::OnInitComplete, [](bool) {});
    }

    // The SDK keeps its listeners for the whole run; this component may be long gone.
    engine::Handle<SdkManager> self(this);
    auto& publisher = engine::PublisherSdk::Current();
    publisher.AddReadyListener([self] {
        if (self) self->OnPublisherSdkReady();
    });
    publisher.Initialize();
}

void SdkManager::OnInitComplete() {
    auto& social = engine::SocialSdk::Current();
    if (social.IsInitialized()) {
        engine::Log::Info("Social SDK initialisation succeeded");
        social.ActivateApp();
    } else {
        engine::Log::Info("Social SDK initialisation failed");
    }
    social.SetAdvertiserTrackingEnabled(true);
    social.SetAutoLogAppEventsEnabled(true);
}

void SdkManager::Update() {
    if (!engine::SecondaryAnalyticsSdk::Current().LibraryInitialized()) return;
    if (auto* remote = RemoteConfigController::Instance.Get()) remote->GetRemoteConfigValues();
}

void SdkManager::OnPublisherSdkReady() {
    Invoke(kDelayBeforeGameScene, [this] { ToTheNextScene(); });
}

void SdkManager::ToTheNextScene() {
    if (_nextSceneTriggered) return;
    _nextSceneTriggered = true;
    engine::SceneManager::LoadScene(kGameSceneIndex);
}
