#pragma once
// A data asset with the zoom limits of a camera for one level. The level flow
// reads neither value; a camera set-up that zooms per level takes them from here.
class LevelSpecificPropertiesScriptable {
public:
    float CameraZoomMinValue = 0;
    float CameraZoomMaxValue = 0;
};
