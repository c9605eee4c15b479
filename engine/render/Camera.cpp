/*
 * Converts points between world, camera, viewport and screen space, and keeps the list of enabled
 * cameras. Screen conversions pass through viewport space, and both conversions between viewport
 * and world take the size of the view from HalfExtentsAt(). Aspect and pixel sizes are read from
 * Screen on each call, so a resize takes effect at once. OnEnable() and OnDisable() maintain the
 * list that AllCameras() and Main() read.
 */
#include "engine/render/Camera.h"

#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

// Handles, so that an engine torn down without disable hooks leaves no dangling entry.
std::vector<Handle<Camera>>& EnabledCameras() {
    static std::vector<Handle<Camera>> cameras;
    return cameras;
}

void Prune() {
    std::erase_if(EnabledCameras(), [](const Handle<Camera>& h) { return !h; });
}

// Depth divisions near the camera plane would give infinities; keep the sign.
float SafeDepth(float z) {
    constexpr float eps = 1e-6f;
    if (std::fabs(z) >= eps) return z;
    return z < 0 ? -eps : eps;
}

} // namespace

float Camera::Aspect() const {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

int Camera::PixelWidth() const {
    return Screen::Width();
}

int Camera::PixelHeight() const {
    return Screen::Height();
}

// In perspective the extents grow in proportion to depth: at 60 degrees and depth 10 the half
// height is tan(30°) * 10, about 5.77. A negative depth gives negative extents.
Vector2 Camera::HalfExtentsAt(float depthAlongForward) const {
    if (orthographic) return {orthographicSize * Aspect(), orthographicSize};
    float halfHeight = std::tan(fieldOfView * 0.5f * math::Deg2Rad) * depthAlongForward;
    return {halfHeight * Aspect(), halfHeight};
}

// The inverse of ToWorldSpace(): the position is taken off first, then the rotation undone. Scale
// plays no part, so depths stay in world units.
Vector3 Camera::ToCameraSpace(const Vector3& world) const {
    const Transform& t = transform();
    return glm::inverse(t.Rotation()) * (world - t.Position());
}

Vector3 Camera::ToWorldSpace(const Vector3& local) const {
    const Transform& t = transform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    Vector2 half = HalfExtentsAt(v.z);
    // Maps 0..1 to -1..1 before scaling, so x = 0.5 is the centre and 0.75 lies halfway to the
    // right edge.
    return ToWorldSpace({(2 * v.x - 1) * half.x, (2 * v.y - 1) * half.y, v.z});
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 local = ToCameraSpace(world);
    // Orthographic extents ignore the depth, so any value serves. Behind a perspective camera the
    // extents are negative and the point comes out mirrored; the negative z returned tells such
    // points apart.
    Vector2 half = HalfExtentsAt(orthographic ? 1.0f : SafeDepth(local.z));
    return {0.5f + 0.5f * local.x / half.x, 0.5f + 0.5f * local.y / half.y, local.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    return {s.x / static_cast<float>(PixelWidth()), s.y / static_cast<float>(PixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    // The ray starts on the near plane, as nothing nearer is drawn.
    Vector3 origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    // Perspective rays run from the eye through the near-plane point, which needs a nearClipPlane
    // other than zero to give a direction; orthographic rays are all parallel.
    Vector3 direction = orthographic ? transform().Forward() : origin - transform().Position();
    return {origin, glm::normalize(direction)};
}

Ray Camera::ScreenPointToRay(const Vector3& s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

Matrix4 Camera::CameraToWorldMatrix() const {
    Matrix4 m = glm::mat4_cast(transform().Rotation());
    // glm matrices are indexed by column, so this sets the translation.
    m[3] = Vector4(transform().Position(), 1);
    return m;
}

Matrix4 Camera::WorldToCameraMatrix() const {
    return glm::inverse(CameraToWorldMatrix());
}

Matrix4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * math::Deg2Rad, aspect, nearClipPlane, farClipPlane);
}

void Camera::OnEnable() {
    Prune();
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase_if(EnabledCameras(),
                  [this](const Handle<Camera>& h) { return !h || h.Get() == this; });
}

std::vector<Camera*> Camera::AllCameras() {
    Prune();
    std::vector<Camera*> out;
    for (auto& h : EnabledCameras())
        if (h->IsActiveAndEnabled()) out.push_back(h.Get());
    return out;
}

// With several tagged cameras, the one enabled earliest wins.
Camera* Camera::Main() {
    for (Camera* c : AllCameras())
        if (c->gameObject().tag == "MainCamera") return c;
    return nullptr;
}

} // namespace engine
