#pragma once
// The abbreviated number text of prices and points: whole numbers below 900,
// above that at most one decimal and a unit suffix (0.9k, 12.3k, 1.2M, 1aa).
// ProductItem, UpgradeItem and PointsManager all expose this one routine.
#include <string>

std::string ConvertText(float val);
