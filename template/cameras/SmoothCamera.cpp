/*
 * Runs one behaviour from a table on the rig and swaps it when the camera manager announces a
 * state. Start subscribes, finds the target and puts the first row in force; from then on
 * OnStateChange picks the row. The three update callbacks all lead to RunIn, which lets through
 * only the phase chosen in updateType.
 */
#include "template/cameras/SmoothCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "template/cameras/CameraManager.h"

void SmoothCamera::Start() {
    CameraManager::OnCameraStateChange.Subscribe(this, &SmoothCamera::OnStateChange);
    if (autoFindPlayer) {
        engine::Object* found = engine::Engine::Current().FindWithTag(targetTag);
        // A failed search clears any target set beforehand, so behaviours must expect a null
        // target.
        target = found ? &found->transform() : nullptr;
        if (!found)
            engine::Log::Error("SmoothCamera " + gameObject().name + ": no object tagged \"" +
                               targetTag + "\" to follow");
    }
    if (cameraStates.empty()) {
        engine::Log::Error("SmoothCamera " + gameObject().name + ": empty behaviour table");
        return;
    }
    ReportShortTable();
    // The first row replaces any behaviour assigned beforehand; with an empty table that behaviour
    // stays.
    cameraState = cameraStates.front().cameraState;
}

void SmoothCamera::ReportShortTable() const {
    const auto rows = cameraStates.size();
    if (rows < kAnnouncedStates)
        engine::Log::Error("SmoothCamera " + gameObject().name + ": its behaviour table has " +
                           std::to_string(rows) + " rows, but the camera manager announces " +
                           std::to_string(kAnnouncedStates) +
                           " camera states (MainMenu, Running, FinalMomentum, Complete, Fail): "
                           "from row " +
                           std::to_string(rows) + " on the rig keeps the behaviour in force");
    for (size_t row = 0; row < rows; ++row)
        if (!cameraStates[row].cameraState)
            engine::Log::Error("SmoothCamera " + gameObject().name + ": row " +
                               std::to_string(row) + " of its behaviour table has no behaviour");
}

void SmoothCamera::OnDestroy() {
    CameraManager::OnCameraStateChange.Unsubscribe(this, &SmoothCamera::OnStateChange);
}

void SmoothCamera::OnStateChange(CameraState camState) {
    const auto row = static_cast<size_t>(camState);
    // A state without a row changes nothing: Complete (3) with a three-row table fails 3 < 3 and
    // the old behaviour runs on. A row that exists but holds no behaviour does take effect, and
    // RunIn then leaves the rig still.
    if (static_cast<int>(camState) < 0 || row >= cameraStates.size()) return;
    cameraState = cameraStates[row].cameraState;
}

void SmoothCamera::Update() {
    RunIn(UpdateType::EveryFrame, engine::Time::DeltaTime());
}
void SmoothCamera::FixedUpdate() {
    RunIn(UpdateType::PhysicsStep, engine::Time::FixedDeltaTime());
}
void SmoothCamera::LateUpdate() {
    RunIn(UpdateType::AfterFrame, engine::Time::DeltaTime());
}

void SmoothCamera::RunIn(UpdateType phase, float deltaTime) {
    if (phase != updateType || !cameraState) return;
    cameraState->UpdateCamera(target.Get(), transform(), pivot.Get(), deltaTime);
}
