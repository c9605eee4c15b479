#pragma once
// The kind of a money piece dropped on the counter.
#include <cstdint>

enum class MoneyType : int32_t { smallCoin = 0, mediumCoin = 1, bigCoin = 2, dollar = 3 };

inline bool IsCoin(MoneyType t) {
    return static_cast<int32_t>(t) >= 0 && static_cast<int32_t>(t) <= 2;
}
