#pragma once
// The camera placement panel: six sliders for the position offset and the
// angles of the camera set-up in use. For the target camera they edit its
// behaviour's offsets; for the free camera the settings record and the live
// CameraFollow.
#include "engine/core/Component.h"
#include "template/devtools/SliderBinder.h"

#include <memory>

class BaseCameraState;
class CameraFollow;
class SettingsData;

class CameraSettings : public engine::Component {
public:
    engine::Handle<SliderBinder> CameraPosX;
    engine::Handle<SliderBinder> CameraPosY;
    engine::Handle<SliderBinder> CameraPosZ;
    engine::Handle<SliderBinder> CameraRotX;
    engine::Handle<SliderBinder> CameraRotY;
    engine::Handle<SliderBinder> CameraRotZ;
    std::shared_ptr<BaseCameraState> DefaultCameraState;
    engine::Handle<::CameraFollow> CameraFollow;

    // Fills the sliders from the current values; their handlers push them on.
    void SetCameraValues();
    void ResetCameraSettings();

    void OnCameraPosXUpdate(float value) { OnUpdate(Part::PosX, value); }
    void OnCameraPosYUpdate(float value) { OnUpdate(Part::PosY, value); }
    void OnCameraPosZUpdate(float value) { OnUpdate(Part::PosZ, value); }
    void OnCameraRotXUpdate(float value) { OnUpdate(Part::RotX, value); }
    void OnCameraRotYUpdate(float value) { OnUpdate(Part::RotY, value); }
    void OnCameraRotZUpdate(float value) { OnUpdate(Part::RotZ, value); }

protected:
    void OnEnable() override { SetCameraValues(); }

private:
    enum class Part { PosX, PosY, PosZ, RotX, RotY, RotZ };

    static bool UsesFreeCamera();
    static SettingsData* Settings();
    void OnUpdate(Part which, float value);
    static void Fill(const engine::Handle<SliderBinder>& row, float value);
};
