#pragma once
// The nine camera values a fresh save record is built from, in the order of
// the record's constructor. The scene assembly reads them from the scene's
// camera components; a reset reads them from the record's Default values.
#include <glm/vec3.hpp>

struct CameraTuning {
    float freeCameraCameraMoveFactor = 0.0f;
    float freeCameraMoveFactor = 0.0f;
    glm::vec3 freeCameraPositionOffset{0.0f};
    glm::vec3 freeCameraAngles{0.0f};
    float freeCameraSpeed = 0.0f;
    glm::vec3 targetCameraPosOffset{0.0f};
    glm::vec3 targetCameraLookOffset{0.0f};
    float targetCameraFollowSpeed = 0.0f;
    float targetCameraLookSpeed = 0.0f;
};
