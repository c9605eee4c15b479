/*
 * Checks that a default-constructed asset has both of its zoom limits at zero.
 */
#include "cashier/gameplay/LevelSpecificPropertiesScriptable.h"

#include <gtest/gtest.h>

TEST(LevelSpecificPropertiesScriptable, ANewAssetHasNoZoomRange) {
    LevelSpecificPropertiesScriptable asset;
    EXPECT_EQ(asset.CameraZoomMinValue, 0);
    EXPECT_EQ(asset.CameraZoomMaxValue, 0);
}
