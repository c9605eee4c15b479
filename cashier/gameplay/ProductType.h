#pragma once
// Price band of a product. The values are not consecutive: 2 is no band.
#include <cstdint>

enum class ProductType : int32_t { cheap = 0, mid = 1, expensive = 3 };
