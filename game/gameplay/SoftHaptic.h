#pragma once
// The light haptic tick of a money burst, played unless vibration is off.
class SoftHaptic {
public:
    static void Play();
    // Ticks asked for since start (or the last reset); read by tests and tools.
    static int Played();
    static void ResetCount();
};
