/*
 * Waits, frame by frame, for an available general manager, then runs the iOS step once; a second
 * component destroys its own object and leaves the first as Instance.
 */
#include "template/quality/QualitySettingsIos.h"

#include "engine/core/Engine.h"
#include "template/quality/QualitySettingsGeneral.h"

engine::Handle<QualitySettingsIos> QualitySettingsIos::Instance;

void QualitySettingsIos::OnCreate() {
    if (Instance && Instance.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void QualitySettingsIos::Update() {
    QualitySettingsGeneral* manager = QualitySettingsGeneral::Instance.Get();
    if (!manager || !manager->QualityManagerAvailable || _isSetted) return;
    _isSetted = true;
    QualitySettingsOnEnable();
}
