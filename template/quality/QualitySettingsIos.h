#pragma once
// The iOS counterpart of the tiering step: it only marks itself done.
#include "engine/core/Component.h"

class QualitySettingsIos : public engine::Component {
public:
    static engine::Handle<QualitySettingsIos> Instance;

    bool _isSetted = false;

    void QualitySettingsOnEnable() {}

protected:
    void OnCreate() override;
    void Update() override;
};
