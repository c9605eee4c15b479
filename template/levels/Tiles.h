#pragma once
// One square tile of a developer tile-grid level. Its models are child objects;
// SetTile shows the ones that fit the tile's kind, colour and lock.
#include "engine/core/Component.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Tiles : public engine::Component {
public:
    enum class TileTypes : int32_t { Inside = 0, Outside = 1, Car = 2, Obstacle = 3, Exit = 4 };
    enum class CarColors : int32_t { Blue = 0, Red = 1, Purple = 2, Orange = 3 };

    // A code name "kind,colour,lock" taken apart; absent when malformed.
    struct CodeName {
        int32_t tileType;
        int32_t carColor;
        bool hasLocked;
    };
    static std::optional<CodeName> ParseCodeName(std::string_view codeName);

    ENGINE_CLONEABLE(Tiles)

    TileTypes TileType = TileTypes::Inside;
    CarColors CarColor = CarColors::Blue;
    bool HasLocked = false;
    engine::Handle<engine::Object> InsideTileModel;
    engine::Handle<engine::Object> OutsideTileModel;
    engine::Handle<engine::Object> ExitTileModel;
    engine::Handle<engine::Transform> Cars; // children in CarColors order
    engine::Handle<engine::Transform> Walls;
    engine::Handle<engine::Transform> Obstacles;
    engine::Handle<engine::Object> Lock;

    std::string CreateCodeName() const;
    // Sets the three fields and shows the models. A malformed code name changes
    // nothing and returns false.
    bool SetTileByCodeName(std::string_view codeName);
    void SetTile();

    void OnCloned(const engine::CloneMap& map) override;

private:
    void HideAll();
    void ClearTile();
};
