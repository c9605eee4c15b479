/*
 * Assembles one tile object with its model children and hands them to a Tiles component, which
 * later shows or hides them by tile kind.
 */
#include "template/levels/TileTemplate.h"

#include "engine/core/Engine.h"
#include "template/levels/Tiles.h"

using engine::Object;
using engine::Transform;

namespace {

Object* Child(Object& parent, const char* name) {
    return engine::CreateObject(name, &parent.transform());
}

} // namespace

Tiles* TileTemplate::Create(std::string name, Transform* parent) {
    Object* tile = engine::CreateObject(std::move(name), parent);
    tile->SetActive(false);
    auto* tiles = tile->AddComponent<Tiles>();
    tiles->InsideTileModel = Child(*tile, "InsideTile");
    tiles->OutsideTileModel = Child(*tile, "OutsideTile");
    tiles->ExitTileModel = Child(*tile, "ExitTile");
    Object* cars = Child(*tile, "Cars");
    // The order counts: Tiles::SetTile uses the CarColor value as the child index, so 0 shows
    // BlueCar and 3 shows OrangeCar.
    for (const char* car : {"BlueCar", "RedCar", "PurpleCar", "OrangeCar"})
        Child(*cars, car);
    tiles->Cars = &cars->transform();
    Object* walls = Child(*tile, "Walls");
    for (const char* wall : {"WallNorth", "WallEast", "WallSouth", "WallWest"})
        Child(*walls, wall);
    tiles->Walls = &walls->transform();
    Object* obstacles = Child(*tile, "Obstacles");
    Child(*obstacles, "Obstacle");
    tiles->Obstacles = &obstacles->transform();
    tiles->Lock = Child(*tile, "Lock");
    // This must come after the wiring, because models whose handles are still unset would be
    // skipped and stay visible.
    tiles->SetTile();
    return tiles;
}
