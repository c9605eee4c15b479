#pragma once
// The menu's words: the game's title, the level about to be played, and for a
// player who has not yet bought anything (the first level) the one thing to
// do, tap a product.
//
// They sit on the counter between the product row and the upgrade cards, in
// the room the camera leaves there on this screen: the row's lowest point is
// projected each frame, so the words never cover a product whatever the
// screen's shape. Where the counter is short (a tablet's 3:4) they give way in
// turn: the level and the prompt share one line under the title, then the
// two lines shrink; only where even that does not fit does the title go.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <optional>
#include <vector>

class ProductHandler;

class MenuHeader : public engine::Component {
public:
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Object> prompt;
    engine::Handle<engine::Object> title;
    engine::Handle<engine::Object> badge;
    // The element the words stay above (an upgrade card).
    engine::Handle<engine::RectTransform> floor;

    // Canvas units kept free above the floor and below the row, and between lines.
    static constexpr float Margin = 16;
    static constexpr float Spacing = 8;
    // The smallest the shared line shrinks to, where even it does not fit.
    static constexpr float SmallestScale = 0.6f;

protected:
    void LateUpdate() override;

private:
    void ShowLevel();
    void Layout();
    // The lowest point of the row in canvas units, from its models and cards.
    std::optional<float> RowBottom(float canvasScale);

    engine::Handle<ProductHandler> measured_;
    std::vector<engine::Vector3> rowCorners_; // of the boxes of the row's meshes
};
