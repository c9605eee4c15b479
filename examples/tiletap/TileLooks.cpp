/*
 * Dresses a new template tile with coloured boxes, one for each model it holds. BuildSampleTile
 * creates the tile and passes its model objects to Box, which places, sizes and colours them. The
 * cars and the obstacle are reached through Child, by index under their parent.
 */
#include "examples/tiletap/TileLooks.h"

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "template/levels/TileTemplate.h"
#include "template/levels/Tiles.h"

namespace tiletap {
namespace {

using engine::Color;
using engine::Vector3;

void Box(engine::Object* model, Vector3 position, Vector3 size, Color color) {
    if (!model) return;
    model->transform().SetLocalPosition(position);
    model->transform().SetLocalScale(size);
    model->AddComponent<engine::MeshRenderer>(engine::MeshKind::Box, engine::Material(color));
}

// The index is used as given, so a non-null parent must have a child there: BuildSampleTile asks
// for 0 to 3 under Cars and 0 under Obstacles.
engine::Object* Child(engine::Transform* parent, int index) {
    return parent ? &parent->GetChild(index)->gameObject() : nullptr;
}

} // namespace

Tiles* BuildSampleTile() {
    Tiles* tile = TileTemplate::Create("SampleTile");
    const Vector3 floor{0.94f, 0.1f, 0.94f};
    Box(tile->InsideTileModel.Get(), {0, -0.05f, 0}, floor, {0.78f, 0.78f, 0.74f});
    Box(tile->OutsideTileModel.Get(), {0, -0.05f, 0}, floor, {0.32f, 0.55f, 0.3f});
    Box(tile->ExitTileModel.Get(), {0, -0.05f, 0}, floor, {0.95f, 0.8f, 0.25f});
    const Color cars[] = {
        {0.2f, 0.4f, 0.9f}, {0.9f, 0.2f, 0.2f}, {0.6f, 0.3f, 0.8f}, {0.95f, 0.55f, 0.15f}};
    for (int i = 0; i < 4; ++i)
        Box(Child(tile->Cars.Get(), i), {0, 0.2f, 0}, {0.55f, 0.3f, 0.8f}, cars[i]);
    Box(Child(tile->Obstacles.Get(), 0), {0, 0.3f, 0}, {0.7f, 0.6f, 0.7f}, {0.45f, 0.3f, 0.2f});
    Box(tile->Lock.Get(), {0, 0.45f, 0}, {0.25f, 0.2f, 0.25f}, {0.85f, 0.7f, 0.1f});
    return tile;
}

} // namespace tiletap
