/*
 * Builds a full new save record: settings from nine camera values, plus default player and item
 * data. Both constructors end in the same initializer list, so none of the three sub-records is
 * null afterwards, while the level number and points keep their header value 0.
 */
#include "template/save_load/GameData.h"

GameData::GameData(float freeCameraCameraMoveFactor, float freeCameraMoveFactor,
                   const glm::vec3& freeCameraPositionOffset, const glm::vec3& freeCameraAngles,
                   float freeCameraSpeed, const glm::vec3& targetCameraPosOffset,
                   const glm::vec3& targetCameraLookOffset, float targetCameraFollowSpeed,
                   float targeteCameraLookSpeed)
    : Settings(std::make_shared<SettingsData>(
          freeCameraCameraMoveFactor, freeCameraMoveFactor, freeCameraPositionOffset,
          freeCameraAngles, freeCameraSpeed, targetCameraPosOffset, targetCameraLookOffset,
          targetCameraFollowSpeed, targeteCameraLookSpeed)),
      Player(std::make_shared<PlayerData>()), itemData(std::make_shared<ItemData>()) {}

// Passed by position: two neighbouring floats swapped here would still compile.
GameData::GameData(const CameraTuning& c)
    : GameData(c.freeCameraCameraMoveFactor, c.freeCameraMoveFactor, c.freeCameraPositionOffset,
               c.freeCameraAngles, c.freeCameraSpeed, c.targetCameraPosOffset,
               c.targetCameraLookOffset, c.targetCameraFollowSpeed, c.targetCameraLookSpeed) {}
