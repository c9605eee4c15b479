#pragma once
// The kind of a money piece dropped on the counter.
#include <cstdint>
#include <optional>
#include <string_view>

enum class MoneyType : int32_t { smallCoin = 0, mediumCoin = 1, bigCoin = 2, dollar = 3 };

inline bool IsCoin(MoneyType t) {
    return static_cast<int32_t>(t) >= 0 && static_cast<int32_t>(t) <= 2;
}

// The tag a piece of each kind carries, so that what touches the counter can be told apart.
inline constexpr const char* kMoneyTags[] = {"SmallCoin", "MediumCoin", "BigCoin", "Note"};

inline const char* MoneyTag(MoneyType t) {
    return kMoneyTags[static_cast<int32_t>(t) & 3];
}

inline std::optional<MoneyType> MoneyTypeOfTag(std::string_view tag) {
    for (int32_t k = 0; k < 4; ++k)
        if (tag == kMoneyTags[k]) return static_cast<MoneyType>(k);
    return std::nullopt;
}
