#pragma once
// The camera states that the camera manager announces to every rig. A rig's
// table row index equals the state's value.
enum class CameraState : int {
    MainMenu = 0,
    Running = 1,
    FinalMomentum = 2,
    Complete = 3,
    Fail = 4,
    PlayerZoomed = 5,
    PlayerUnZoomed = 6,
};
