#pragma once
// The permission request at start; no platform this game ships on needs one yet.
#include "engine/core/Component.h"

class AttPermissionRequest : public engine::Component {
protected:
    void Start() override {}
};
