#pragma once
// The target camera rig: in its chosen update phase it runs the behaviour in
// force, and it switches behaviour whenever a camera state is announced.
#include "engine/core/Component.h"
#include "template/cameras/CameraStateInfo.h"

#include <memory>
#include <string>
#include <vector>

class SmoothCamera : public engine::Component {
public:
    enum class UpdateType : int { EveryFrame = 0, PhysicsStep = 1, AfterFrame = 2 };

    UpdateType updateType = UpdateType::EveryFrame;
    engine::Handle<engine::Transform> pivot;
    bool autoFindPlayer = true;
    std::string targetTag;
    engine::Handle<engine::Transform> target;
    std::vector<CameraStateInfo> cameraStates; // row index = camera state value
    std::shared_ptr<BaseCameraState> cameraState;

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The camera states the manager announces (MainMenu to Fail): the rows a table needs.
    static constexpr size_t kAnnouncedStates = 5;

private:
    // A table without a row for each announced state is a configuration fault, logged.
    void ReportShortTable() const;
    void OnStateChange(CameraState camState);
    void RunIn(UpdateType phase, float deltaTime);
};
