// The save record classes as a standard .NET code library declares them, with
// the class and member names and the member order of our save files.
using System;

[Serializable]
public class Vector3DataType {
    public float X;
    public float Y;
    public float Z;
    public Vector3DataType(float x, float y, float z) { X = x; Y = y; Z = z; }
}

[Serializable]
public class QuaternionDataType {
    public float X;
    public float Y;
    public float Z;
    public float W;
    public QuaternionDataType(float x, float y, float z, float w) { X = x; Y = y; Z = z; W = w; }
}

[Serializable]
public class SettingsData {
    public bool Sounds = true;
    public bool Vibration = true;
    public float CameraMoveMin = 10f;
    public float CameraMoveMax = 50f;
    public float FreeCameraCameraMoveFactor;
    public float FreeCameraCameraMoveFactorDefault;
    public float FreeCameraMoveFactor;
    public float FreeCameraMoveFactorDefault;
    public float FreeCameraSpeed;
    public float FreeCameraSpeedDefault;
    public Vector3DataType FreeCameraPositionOffset;
    public Vector3DataType FreeCameraPositionOffsetDefault;
    public Vector3DataType FreeCameraAngles;
    public Vector3DataType FreeCameraAnglesDefault;
    public Vector3DataType TargetCameraPosOffset;
    public Vector3DataType TargetCameraPosOffsetDefault;
    public Vector3DataType TargetCameraLookOffset;
    public Vector3DataType TargetCameraLookOffsetDefault;
    public float TargetCameraFollowSpeed;
    public float TargetCameraFollowSpeedDefault;
    public float TargetCameraLookSpeed;
    public float TargetCameraLookSpeedDefault;
    public string RemoteLevelOrder;

    static Vector3DataType V(float[] v) { return new Vector3DataType(v[0], v[1], v[2]); }

    public SettingsData(float freeCameraCameraMoveFactor, float freeCameraMoveFactor,
                        float[] freeCameraPositionOffset, float[] freeCameraAngles,
                        float freeCameraSpeed, float[] targetCameraPosOffset,
                        float[] targetCameraLookOffset, float targetCameraFollowSpeed,
                        float targetCameraLookSpeed) {
        FreeCameraCameraMoveFactor = FreeCameraCameraMoveFactorDefault = freeCameraCameraMoveFactor;
        FreeCameraMoveFactor = FreeCameraMoveFactorDefault = freeCameraMoveFactor;
        FreeCameraSpeed = FreeCameraSpeedDefault = freeCameraSpeed;
        FreeCameraPositionOffset = V(freeCameraPositionOffset);
        FreeCameraPositionOffsetDefault = V(freeCameraPositionOffset);
        FreeCameraAngles = V(freeCameraAngles);
        FreeCameraAnglesDefault = V(freeCameraAngles);
        TargetCameraPosOffset = V(targetCameraPosOffset);
        TargetCameraPosOffsetDefault = V(targetCameraPosOffset);
        TargetCameraLookOffset = V(targetCameraLookOffset);
        TargetCameraLookOffsetDefault = V(targetCameraLookOffset);
        TargetCameraFollowSpeed = TargetCameraFollowSpeedDefault = targetCameraFollowSpeed;
        TargetCameraLookSpeed = TargetCameraLookSpeedDefault = targetCameraLookSpeed;
    }
}

[Serializable]
public class PlayerData {
    public int Money = 10000;
    public Vector3DataType PlayerPosition = new Vector3DataType(0, 0, 0);
    public QuaternionDataType PlayerRotation = new QuaternionDataType(0, 0, 0, 0);
    public float PlayerSpeed = 3.5f;
}

[Serializable]
public class ItemData {
    public float speedBasePrice = 20f;
    public float amountBasePrice = 20f;
    public float pointsBasePrice = 25f;
    public float speedPriceMultiplier = 1.2f;
    public float speedPriceMultiplier1 = 1.1f;
    public float speedPriceMultiplier2 = 1.4f;
    public int secondSpeedStart = 5;
    public int thirdSpeedStart = 7;
    public float amountPriceMultiplier = 1.2f;
    public float amountPriceMultiplier1 = 1.3f;
    public float amountPriceMultiplier2 = 1.4f;
    public int secondAmountStart = 20;
    public int thirdAmountStart = 35;
    public float pointsPriceMultiplier = 1.4f;
    public float pointsPriceMultiplier1 = 1.6f;
    public float pointsPriceMultiplier2 = 1.8f;
    public int secondPointsStart = 15;
    public int thirdPointsStart = 28;
}

[Serializable]
public class GameData {
    public SettingsData Settings;
    public PlayerData Player;
    public ItemData itemData;
    public int LevelNumber;
    public float points;

    public GameData(float freeCameraCameraMoveFactor, float freeCameraMoveFactor,
                    float[] freeCameraPositionOffset, float[] freeCameraAngles,
                    float freeCameraSpeed, float[] targetCameraPosOffset,
                    float[] targetCameraLookOffset, float targetCameraFollowSpeed,
                    float targeteCameraLookSpeed) {
        Settings = new SettingsData(freeCameraCameraMoveFactor, freeCameraMoveFactor,
                                    freeCameraPositionOffset, freeCameraAngles, freeCameraSpeed,
                                    targetCameraPosOffset, targetCameraLookOffset,
                                    targetCameraFollowSpeed, targeteCameraLookSpeed);
        Player = new PlayerData();
        itemData = new ItemData();
    }
}
