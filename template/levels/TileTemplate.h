#pragma once
// The tile template of the tile-grid tools: a hidden tile object whose models
// are child objects, wired into its Tiles component. Copies are switched on.
#include "engine/core/Transform.h"

#include <string>

class Tiles;

class TileTemplate {
public:
    static Tiles* Create(std::string name = "SampleTile", engine::Transform* parent = nullptr);
};
