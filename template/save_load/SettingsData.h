/*
 * Holds the settings as public members and describes them by name, so that generic record code can
 * reach them without knowing the class. An instance starts in one of two ways: from the nine
 * tuning values, with live and default equal, or from the EmptyTag, with the vector pointers null.
 * Fields() ties the stored names to the members and has to be kept in step with them by hand.
 */
#pragma once
// Sound and vibration switches and the tuning of both cameras, each tunable
// value beside its factory default. Current and default vectors are
// separate objects, so editing one never changes the other.
#include "template/save_load/Vector3DataType.h"

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>

class SettingsData {
public:
    // The switches and the two CameraMove limits take no constructor argument and have no Default
    // partner, so both constructors start them with the values given here.
    bool Sounds = true;
    bool Vibration = true;
    float CameraMoveMin = 10.0f;
    float CameraMoveMax = 50.0f;
    float FreeCameraCameraMoveFactor = 0.0f;
    float FreeCameraCameraMoveFactorDefault = 0.0f;
    float FreeCameraMoveFactor = 0.0f;
    float FreeCameraMoveFactorDefault = 0.0f;
    float FreeCameraSpeed = 0.0f;
    float FreeCameraSpeedDefault = 0.0f;
    // Copying a SettingsData copies these pointers, not the vectors behind them: an edit through
    // one copy then shows in the other. Give the copy vectors of its own where that matters. After
    // the EmptyTag constructor they are null, so test them before use until they have been filled.
    std::shared_ptr<Vector3DataType> FreeCameraPositionOffset;
    std::shared_ptr<Vector3DataType> FreeCameraPositionOffsetDefault;
    std::shared_ptr<Vector3DataType> FreeCameraAngles;
    std::shared_ptr<Vector3DataType> FreeCameraAnglesDefault;
    std::shared_ptr<Vector3DataType> TargetCameraPosOffset;
    std::shared_ptr<Vector3DataType> TargetCameraPosOffsetDefault;
    std::shared_ptr<Vector3DataType> TargetCameraLookOffset;
    std::shared_ptr<Vector3DataType> TargetCameraLookOffsetDefault;
    float TargetCameraFollowSpeed = 0.0f;
    float TargetCameraFollowSpeedDefault = 0.0f;
    float TargetCameraLookSpeed = 0.0f;
    float TargetCameraLookSpeedDefault = 0.0f;
    // No constructor sets this, yet it has its entry in Fields() like the other members.
    std::optional<std::string> RemoteLevelOrder; // reserved; always absent

    // Neighbouring parameters share a type, so two swapped factors or two swapped vectors still
    // compile. Check the order at the call.
    SettingsData(float freeCameraCameraMoveFactor, float freeCameraMoveFactor,
                 const glm::vec3& freeCameraPositionOffset, const glm::vec3& freeCameraAngles,
                 float freeCameraSpeed, const glm::vec3& targetCameraPosOffset,
                 const glm::vec3& targetCameraLookOffset, float targetCameraFollowSpeed,
                 float targetCameraLookSpeed);
    // Without sub-objects; the decoder fills them in.
    explicit SettingsData(engine::nrbf::EmptyTag) {}

    // The headers for string_view and tuple arrive here through Vector3DataType.h.
    static constexpr std::string_view ClassName = "SettingsData";
    // The table holds pointers to members, not values, so it needs no instance and can be built at
    // compile time. The names are separate strings: renaming a member leaves its stored name as it
    // was, and a new member stays out of the table until it gets an entry.
    static constexpr auto Fields() {
        using engine::nrbf::Field;
        using S = SettingsData;
        return std::tuple{
            Field("Sounds", &S::Sounds),
            Field("Vibration", &S::Vibration),
            Field("CameraMoveMin", &S::CameraMoveMin),
            Field("CameraMoveMax", &S::CameraMoveMax),
            Field("FreeCameraCameraMoveFactor", &S::FreeCameraCameraMoveFactor),
            Field("FreeCameraCameraMoveFactorDefault", &S::FreeCameraCameraMoveFactorDefault),
            Field("FreeCameraMoveFactor", &S::FreeCameraMoveFactor),
            Field("FreeCameraMoveFactorDefault", &S::FreeCameraMoveFactorDefault),
            Field("FreeCameraSpeed", &S::FreeCameraSpeed),
            Field("FreeCameraSpeedDefault", &S::FreeCameraSpeedDefault),
            Field("FreeCameraPositionOffset", &S::FreeCameraPositionOffset),
            Field("FreeCameraPositionOffsetDefault", &S::FreeCameraPositionOffsetDefault),
            Field("FreeCameraAngles", &S::FreeCameraAngles),
            Field("FreeCameraAnglesDefault", &S::FreeCameraAnglesDefault),
            Field("TargetCameraPosOffset", &S::TargetCameraPosOffset),
            Field("TargetCameraPosOffsetDefault", &S::TargetCameraPosOffsetDefault),
            Field("TargetCameraLookOffset", &S::TargetCameraLookOffset),
            Field("TargetCameraLookOffsetDefault", &S::TargetCameraLookOffsetDefault),
            Field("TargetCameraFollowSpeed", &S::TargetCameraFollowSpeed),
            Field("TargetCameraFollowSpeedDefault", &S::TargetCameraFollowSpeedDefault),
            Field("TargetCameraLookSpeed", &S::TargetCameraLookSpeed),
            Field("TargetCameraLookSpeedDefault", &S::TargetCameraLookSpeedDefault),
            Field("RemoteLevelOrder", &S::RemoteLevelOrder)};
    }
};
