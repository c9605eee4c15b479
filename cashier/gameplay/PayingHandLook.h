#pragma once
// A part of the paying hand's look: the hand, its sleeve or the shadow under
// it. Each shows only while the spawner drops money (before a product is
// chosen the hand would stand in front of the cashier). The hand holds the
// money being paid (its mesh by money kind) and tips its fingers down with
// each burst while a finger is on the screen, letting the money go through its
// poses (holding, releasing, open, holding again), and lies still when none
// is; a fan of notes goes through the same poses and prints the value being
// paid; the shadow stays on the counter top under the hand, however high it is held.
#include "engine/core/Component.h"
#include "engine/render/ProceduralMesh.h"

#include <memory>
#include <optional>
#include <vector>

class Spawner;

class PayingHandLook : public engine::Component {
public:
    engine::Handle<Spawner> spawner;
    // The meshes for each money kind, in the order of MoneyType: its poses, the
    // first the one it holds the money in; none: the mesh stays.
    std::vector<std::vector<std::shared_ptr<const engine::MeshData>>> meshByKind;
    // How far the fingers tip down at a burst, in degrees; 0: no movement.
    float flickDegrees = 0;
    // The world height this part keeps (the shadow on the counter top); none: it follows.
    std::optional<float> groundY;

    static constexpr float FlickSeconds = 0.14f;

    // Degrees the hand is tipped now: rises and falls back within FlickSeconds of a burst.
    float Tip() const { return tip; }
    // The pose shown now: 0 holding; during a flick 1 releasing, then 2 open.
    int Pose() const { return pose; }

protected:
    void LateUpdate() override;

private:
    void FollowBursts(const Spawner& s);
    void PrintTheValuePaid();

    int seenBursts = 0;
    float sinceBurst = FlickSeconds;
    float tip = 0;
    int pose = 0;
};
