#pragma once
// A camera: looks along its object's +z with a vertical field of view (or an
// orthographic half-height), over the whole screen. Screen points are pixels
// from the bottom-left; viewport points run from (0, 0) bottom-left to (1, 1)
// top-right; the z of a viewport or screen point is the depth along the
// camera's forward axis, in world units.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

#include <glm/mat4x4.hpp>
#include <vector>

namespace engine {

using Matrix4 = glm::mat4;

class Camera : public Component {
public:
    ENGINE_CLONEABLE(Camera)

    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5; // half the view's height in world units
    float depth = 0;            // cameras draw in rising depth
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    // Width over height of the screen.
    float Aspect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    Ray ScreenPointToRay(const Vector3& screenPixels) const;
    Ray ScreenPointToRay(const Vector2& screenPixels) const {
        return ScreenPointToRay(Vector3(screenPixels, 0));
    }
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screenPixels) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToViewportPoint(const Vector3& screenPixels) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

    // For the renderer: view space is left-handed with the camera looking along
    // +z; the projection maps the view volume to clip space with depth -1..1.
    Matrix4 WorldToCameraMatrix() const;
    Matrix4 CameraToWorldMatrix() const;
    Matrix4 ProjectionMatrix() const;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* Main();
    // Enabled cameras on active objects, in the order they were enabled.
    static std::vector<Camera*> AllCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Half extents of the view at depth 1 (perspective) or at any depth (orthographic).
    Vector2 HalfExtentsAt(float depthAlongForward) const;
    Vector3 ToCameraSpace(const Vector3& world) const;
    Vector3 ToWorldSpace(const Vector3& cameraSpace) const;
};

} // namespace engine
