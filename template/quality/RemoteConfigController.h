#pragma once
// Owns the remote-configuration fetch. The first controller survives scene
// loads for the whole run; any later one removes itself.
#include "engine/core/Component.h"
#include "template/quality/RemoteConfig.h"

#include <memory>

class RemoteConfigController : public engine::Component {
public:
    static engine::Handle<RemoteConfigController> Instance;

    std::shared_ptr<RemoteConfig> RemoteConfigData;
    bool IsRemoveConfigActive = false;

    // The fetch entry: nothing is fetched, so the record keeps its defaults.
    void GetRemoteConfigValues() {}

protected:
    void OnCreate() override;
};
