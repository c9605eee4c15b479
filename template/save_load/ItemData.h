/*
 * Holds the tunable values as plain fields, reachable directly, by upgrade key, or through the
 * Fields table. The string-keyed accessors resolve to pointers to these fields, so all three
 * routes reach the same storage. The initializers below are the sole source of defaults: a new
 * object starts with them, and Reset copies a new object over the old one.
 */
#pragma once
// Pricing of the three upgrades (speed, amount, points): a base price, three
// price multipliers and the two levels at which the second and third apply.
#include "engine/serialization/Record.h"

#include <cstdint>
#include <string_view>
#include <tuple>

class ItemData {
public:
    float speedBasePrice = 20.0f;
    float amountBasePrice = 20.0f;
    float pointsBasePrice = 25.0f;
    // The suffixes run one behind the accessor names: no suffix is the first multiplier, 1 the
    // second, 2 the third. GetSecondMultiplier("speed") therefore reads speedPriceMultiplier1, 1.1
    // by default.
    float speedPriceMultiplier = 1.2f;
    // Later multipliers need not be larger: here the second, 1.1, is below the first, 1.2.
    float speedPriceMultiplier1 = 1.1f;
    float speedPriceMultiplier2 = 1.4f;
    // The start levels rise by default (5, then 7 for speed); the setters do not check that order.
    int32_t secondSpeedStart = 5;
    int32_t thirdSpeedStart = 7;
    float amountPriceMultiplier = 1.2f;
    float amountPriceMultiplier1 = 1.3f;
    float amountPriceMultiplier2 = 1.4f;
    int32_t secondAmountStart = 20;
    int32_t thirdAmountStart = 35;
    float pointsPriceMultiplier = 1.4f;
    float pointsPriceMultiplier1 = 1.6f;
    float pointsPriceMultiplier2 = 1.8f;
    int32_t secondPointsStart = 15;
    int32_t thirdPointsStart = 28;

    // Accessors select an upgrade by the key "speed", "amount" or "points";
    // any other key reads 0 and writes nothing.
    float GetBasePrice(std::string_view type) const;
    void SetBasePrice(std::string_view type, float val);
    float GetFirstMultiplier(std::string_view type) const;
    void SetFirstPriceMultplier(std::string_view type, float val);
    float GetSecondMultiplier(std::string_view type) const;
    void SetSecondPriceMultplier(std::string_view type, float val);
    float GetThirdMultiplier(std::string_view type) const;
    void SetThirdPriceMultplier(std::string_view type, float val);
    // A result of 0 can mean a stored 0 or an unknown key.
    int32_t GetSecondPriceStart(std::string_view type) const;
    void SetSecondPriceStart(std::string_view type, int32_t val);
    int32_t GetThirdPriceStart(std::string_view type) const;
    void SetThirdPriceStart(std::string_view type, int32_t val);

    // All eighteen fields back to their defaults.
    void Reset();

    static constexpr std::string_view ClassName = "ItemData";
    // Pairs each stored name with its member for the record codecs. A new tunable needs an entry
    // here as well as a declaration above, or the codecs do not see it.
    static constexpr auto Fields() {
        using engine::nrbf::Field;
        using D = ItemData;
        // The strings are independent of the C++ names: renaming a member leaves the name given to
        // the codecs unchanged.
        return std::tuple{Field("speedBasePrice", &D::speedBasePrice),
                          Field("amountBasePrice", &D::amountBasePrice),
                          Field("pointsBasePrice", &D::pointsBasePrice),
                          Field("speedPriceMultiplier", &D::speedPriceMultiplier),
                          Field("speedPriceMultiplier1", &D::speedPriceMultiplier1),
                          Field("speedPriceMultiplier2", &D::speedPriceMultiplier2),
                          Field("secondSpeedStart", &D::secondSpeedStart),
                          Field("thirdSpeedStart", &D::thirdSpeedStart),
                          Field("amountPriceMultiplier", &D::amountPriceMultiplier),
                          Field("amountPriceMultiplier1", &D::amountPriceMultiplier1),
                          Field("amountPriceMultiplier2", &D::amountPriceMultiplier2),
                          Field("secondAmountStart", &D::secondAmountStart),
                          Field("thirdAmountStart", &D::thirdAmountStart),
                          Field("pointsPriceMultiplier", &D::pointsPriceMultiplier),
                          Field("pointsPriceMultiplier1", &D::pointsPriceMultiplier1),
                          Field("pointsPriceMultiplier2", &D::pointsPriceMultiplier2),
                          Field("secondPointsStart", &D::secondPointsStart),
                          Field("thirdPointsStart", &D::thirdPointsStart)};
    }

private:
    // The field of one upgrade among three, or none for an unknown key.
    template <class T> using Member = T ItemData::*;
    // Static, since it picks a pointer to member and needs no object; Read and Write apply the
    // result to this.
    template <class T>
    static Member<T> Select(std::string_view type, Member<T> speed, Member<T> amount,
                            Member<T> points);
    template <class T>
    T Read(std::string_view type, Member<T> speed, Member<T> amount, Member<T> points) const;
    // T is deduced from both the fields and val, so a float value for int32_t fields does not
    // compile.
    template <class T>
    void Write(std::string_view type, Member<T> speed, Member<T> amount, Member<T> points, T val);
};
