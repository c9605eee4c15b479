#pragma once
// What a player sees of the running game scene, for tools that play it
// (autoplay, scene tests, benchmarks): whether a product can be tapped, where
// on the screen each product and upgrade button is, and how the purchase
// stands. Everything reads the live scene; nothing changes it.
#include "cashier/economy/UpgradeItem.h"
#include "engine/math/Vector.h"

#include <optional>
#include <vector>

class ProductHandler;
class ProductItem;

namespace scenes {

// The product row of the level being played, or null.
ProductHandler* CurrentProductHandler();
// Its products in the order shown.
std::vector<ProductItem*> CurrentProducts();
// True once the last model has appeared and until a product is chosen.
bool ProductRowSelectable();
// The screen pixel (origin bottom-left) of a product's click target through the
// main camera; none when it is out of range, hidden or behind the camera.
std::optional<engine::Vector2> ProductScreenPoint(int index);
// The cheapest product's index, or -1 without a row.
int CheapestProduct();

// The upgrade button of a type (Speed, Amount, Points), or null.
UpgradeItem* UpgradeButton(UpgradeItem::ItemType type);
// The centre of a button's rectangle in screen pixels, while it is shown.
std::optional<engine::Vector2> ButtonScreenPoint(const UpgradeItem& item);

// The purchase: paid so far and the price (0 before a choice); won once paid.
float MoneyPaid();
float Price();
bool LevelWon();

// The money handed out in this level, and the pieces of it that lie on the
// counter top: inside the top's outline and no higher above it than a pile
// reaches, nor lower than the bottom of a pile is pressed into it (falling
// pieces and pieces swept away do not count). The pieces that left the counter
// are below that or outside the top's outline (or put away, as a piece fallen
// out of view is). The pile's shape, of the pieces on the top:
// their mean distance across the top from their centre, and the height above
// the top under which nine in ten of them lie.
struct CounterPile {
    int dropped = 0;
    int onCounter = 0;
    int offCounter = 0;
    float spread = 0; // m
    float height = 0; // m
};
CounterPile PiecesOnCounter();

} // namespace scenes
