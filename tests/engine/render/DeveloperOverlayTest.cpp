/*
 * Checks the three answers of DeveloperOverlay::Wanted: empty while no object carries a marker of
 * that kind, true for a marker on an active object, and false once that object is inactive, which
 * must stay distinct from empty.
 */
#include "engine/render/DeveloperOverlay.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

using engine::DeveloperOverlay;
using Kind = DeveloperOverlay::Kind;

TEST(DeveloperOverlay, AMarkingObjectDecidesAndWithoutOneTheWindowDoes) {
    engine::Engine e;
    EXPECT_FALSE(DeveloperOverlay::Wanted(Kind::FrameRateCounter).has_value());
    auto* fps = engine::CreateObject("FpsCounter");
    fps->AddComponent<DeveloperOverlay>(Kind::FrameRateCounter);
    EXPECT_EQ(DeveloperOverlay::Wanted(Kind::FrameRateCounter), true);
    EXPECT_FALSE(DeveloperOverlay::Wanted(Kind::DebugConsole).has_value());
    fps->SetActive(false); // what a release build's level manager does
    EXPECT_EQ(DeveloperOverlay::Wanted(Kind::FrameRateCounter), false);
}
