#pragma once
// A light of the scene. Only directional lights exist: they shine along their
// object's forward (+z) axis from infinitely far away.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Directional };

// The numbers are the shadow modes the game stores: 0 none, 1 hard, 2 soft.
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Component {
public:
    ENGINE_CLONEABLE(Light)

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::None;
    // The world-space sphere the shadow map covers. A radius of 0 covers
    // everything drawn; a scene that knows where its shadows matter (a counter
    // top) names that place, so that the map's texels are spent there and the
    // shadows stay put while things move around them.
    Vector3 shadowCenter{0};
    float shadowRadius = 0;
    // How much of this light a shadow takes away, 0..1: at 1 a shadowed
    // surface keeps only the ambient light; below it, some of the light's own
    // share stays, as in a room whose walls bounce the light into the shadows.
    float shadowStrength = 1.0f;

    // The shadow mode as its number. Numbers outside 0..2 are clamped into it
    // with a warning, so that a bad tuning value still gives a valid light.
    int ShadowMode() const { return static_cast<int>(shadows); }
    void SetShadowMode(int mode);

    // The direction the light travels, in world space.
    Vector3 Direction() const { return transform().Forward(); }
};

} // namespace engine
