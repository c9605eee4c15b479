/*
 * Checks where a marker lands along a bar for a given fill share, margin and axis, putting it back
 * at the same start before each case.
 */
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "template/utility/Utility.h"

#include <gtest/gtest.h>

// A marker riding the end of a 400 x 60 fill bar.
TEST(FollowAnchoredPosition, PlacesTheMarkerAtTheFilledShareLessTheMargin) {
    engine::Engine engine;
    auto* canvas = engine::CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* barObject = engine::CreateObject("Bar", &canvas->transform());
    auto& bar = engine::RectTransform::Of(*barObject);
    bar.sizeDelta = {400, 60};
    auto& marker =
        engine::RectTransform::Of(*engine::CreateObject("Marker", &barObject->transform()));

    // X gives 0.25 * 400 - 10 = 90 and Y gives 0.25 * 60 - 10 = 5; each keeps the other of x and y
    // and sets z to 0. Z must leave the position as it was.
    const struct {
        Utility::Axis axis;
        engine::Vector3 start, placed;
    } cases[] = {
        {Utility::Axis::X, {7, 9, 3}, {0.25f * 400 - 10, 9, 0}},
        {Utility::Axis::Y, {7, 9, 3}, {7, 0.25f * 60 - 10, 0}},
        {Utility::Axis::Z, {7, 9, 3}, {7, 9, 3}},
    };
    for (const auto& c : cases) {
        marker.transform().SetLocalPosition(c.start);
        Utility::FollowAnchoredPosition(marker, 0.25f, bar, 10, c.axis);
        EXPECT_EQ(marker.transform().LocalPosition(), c.placed) << static_cast<int>(c.axis);
    }
}
