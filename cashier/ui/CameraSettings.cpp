/*
 * Moves camera offsets between the sliders and whichever camera set-up is active. SetCameraValues
 * reads the stored vectors into the sliders, and a slider change comes back through OnUpdate,
 * which replaces one axis of one vector. The paths all stop when there is no camera manager, then
 * branch on UsesFreeCamera to choose where the values live. The defaults used for a reset come
 * from the save record's settings in both set-ups.
 */
#include "cashier/ui/CameraSettings.h"

#include "template/cameras/BaseCameraState.h"
#include "template/cameras/CameraFollow.h"
#include "template/cameras/CameraManager.h"
#include "template/save_load/GlobalVariables.h"

namespace {

float& Axis(engine::Vector3& v, int axis) {
    return v[axis];
}
// Both overloads return a reference into the vector passed in, so assigning to the result edits
// that vector. Here any axis other than 0 or 1 means Z, which is why callers must pass 0 to 2.
float& Axis(Vector3DataType& v, int axis) {
    return axis == 0 ? v.X : axis == 1 ? v.Y : v.Z;
}

} // namespace

// A missing manager also gives false, so callers test Instance themselves before taking false to
// mean the target camera.
bool CameraSettings::UsesFreeCamera() {
    return CameraManager::Instance &&
           CameraManager::Instance->CameraType == CameraManager::CameraTypes::FREE_CAMERA;
}

// The save record keeps ownership. The pointer is fetched again for each operation and is null
// while there is no game data.
SettingsData* CameraSettings::Settings() {
    const auto& data = GlobalVariables::GameData;
    return data ? data->Settings.get() : nullptr;
}

void CameraSettings::Fill(const engine::Handle<SliderBinder>& row, float value) {
    if (row) row->UpdateGivenValue(value);
}

void CameraSettings::SetCameraValues() {
    if (!CameraManager::Instance) return;
    if (!UsesFreeCamera()) {
        if (!DefaultCameraState) return;
        // Both offsets are read before the first fill, because the fills' handlers write the same
        // offsets back.
        const engine::Vector3 pos = DefaultCameraState->PosOffset();
        const engine::Vector3 look = DefaultCameraState->LookOffset();
        Fill(CameraPosX, pos.x);
        Fill(CameraPosY, pos.y);
        Fill(CameraPosZ, pos.z);
        Fill(CameraRotX, look.x);
        Fill(CameraRotY, look.y);
        return;
    }
    SettingsData* s = Settings();
    if (!s || !s->FreeCameraPositionOffset || !s->FreeCameraAngles) return;
    // Copies: each fill runs a handler that writes these same fields.
    const Vector3DataType pos = *s->FreeCameraPositionOffset;
    const Vector3DataType angles = *s->FreeCameraAngles;
    Fill(CameraPosX, pos.X);
    Fill(CameraPosY, pos.Y);
    Fill(CameraPosZ, pos.Z);
    Fill(CameraRotX, angles.X);
    Fill(CameraRotY, angles.Y);
}

// Changes the stored values only; a following SetCameraValues brings the sliders into line with
// them.
void CameraSettings::ResetCameraSettings() {
    if (!CameraManager::Instance) return;
    SettingsData* s = Settings();
    if (!UsesFreeCamera()) {
        if (!DefaultCameraState || !s) return;
        // Each default is optional, and a missing one leaves its offset as it was.
        if (s->TargetCameraPosOffsetDefault)
            DefaultCameraState->SetPosOffset(s->TargetCameraPosOffsetDefault->GetVector3());
        if (s->TargetCameraLookOffsetDefault)
            DefaultCameraState->SetLookOffset(s->TargetCameraLookOffsetDefault->GetVector3());
        return;
    }
    if (!s || !s->FreeCameraPositionOffset || !s->FreeCameraAngles) return;
    if (s->FreeCameraPositionOffsetDefault)
        *s->FreeCameraPositionOffset = *s->FreeCameraPositionOffsetDefault;
    if (s->FreeCameraAnglesDefault) {
        s->FreeCameraAngles->X = s->FreeCameraAnglesDefault->X;
        s->FreeCameraAngles->Y = s->FreeCameraAnglesDefault->Y;
    }
}

void CameraSettings::OnUpdate(Part which, float value) {
    if (!CameraManager::Instance) return;
    // Relies on the order of Part: RotY is 4, which is past PosZ (2), so it is an angle, and 4 % 3
    // = 1 selects Y.
    const bool position = which <= Part::PosZ;
    const int axis = static_cast<int>(which) % 3;
    if (!UsesFreeCamera()) {
        if (!DefaultCameraState) return;
        if (position) {
            // The edit is made on a copy and the whole vector is set back, so the other two axes
            // keep their values.
            engine::Vector3 v = DefaultCameraState->PosOffset();
            Axis(v, axis) = value;
            DefaultCameraState->SetPosOffset(v);
        } else {
            engine::Vector3 v = DefaultCameraState->LookOffset();
            Axis(v, axis) = value;
            DefaultCameraState->SetLookOffset(v);
        }
        return;
    }
    if (SettingsData* s = Settings()) {
        auto& stored = position ? s->FreeCameraPositionOffset : s->FreeCameraAngles;
        if (stored) Axis(*stored, axis) = value;
    }
    // Written apart from the record, so the live camera still follows the slider when there are no
    // settings.
    if (CameraFollow)
        Axis(position ? CameraFollow->PositionOffset : CameraFollow->Angles, axis) = value;
}
