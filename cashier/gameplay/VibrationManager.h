#pragma once
// The light tap of every burst of money pieces, and the button that switches
// it: "vibrateVal" in the preference store, 0 on (the default), 1 off. It does
// not look at the settings record's `Vibration` flag.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

#include <string>

class VibrationManager : public engine::Component {
public:
    static engine::Handle<VibrationManager> instance;

    engine::Handle<engine::Image> buttonImage;
    std::string enableSprite;
    std::string disableSprite;
    int vibrateVal = 0;

    void SetSprite();
    void OnVibrateButtonClick();
    void PlaySoftVibration();

protected:
    void OnCreate() override { instance = this; }
    void Start() override;
};
