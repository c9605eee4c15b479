#pragma once
// Writes the live save record. The economy saves after every purchase; this
// one call is where it reaches the save controller.
class GameSave {
public:
    static void Save();
};
