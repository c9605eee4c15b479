/*
 * Maps an upgrade key and a kind of price value to one field of the record. Each keyed accessor
 * names the three candidate fields in the order speed, amount, points and hands them to Read or
 * Write; both ask Select for the matching one and then apply it to this object. Because Select is
 * the one place where keys are compared, an unknown key is treated alike in each getter and
 * setter.
 */
#include "template/save_load/ItemData.h"

// T is float for prices and multipliers and int32_t for start levels. The template definitions can
// stay in this source file because the helpers are private and used only here.
template <class T>
ItemData::Member<T> ItemData::Select(std::string_view type, Member<T> speed, Member<T> amount,
                                     Member<T> points) {
    // Exact, case-sensitive match: "amount" yields the second pointer, "Amount" falls through to
    // null.
    if (type == "speed") return speed;
    if (type == "amount") return amount;
    if (type == "points") return points;
    return nullptr;
}

template <class T>
T ItemData::Read(std::string_view type, Member<T> speed, Member<T> amount, Member<T> points) const {
    const Member<T> field = Select(type, speed, amount, points);
    // A null member pointer is distinct from a pointer to the first field, so speedBasePrice still
    // counts as found.
    return field ? this->*field : T{};
}

template <class T>
void ItemData::Write(std::string_view type, Member<T> speed, Member<T> amount, Member<T> points,
                     T val) {
    // val is stored as given, with no range check.
    if (const Member<T> field = Select(type, speed, amount, points)) this->*field = val;
}

float ItemData::GetBasePrice(std::string_view type) const {
    return Read(type, &ItemData::speedBasePrice, &ItemData::amountBasePrice,
                &ItemData::pointsBasePrice);
}
void ItemData::SetBasePrice(std::string_view type, float val) {
    Write(type, &ItemData::speedBasePrice, &ItemData::amountBasePrice, &ItemData::pointsBasePrice,
          val);
}

float ItemData::GetFirstMultiplier(std::string_view type) const {
    return Read(type, &ItemData::speedPriceMultiplier, &ItemData::amountPriceMultiplier,
                &ItemData::pointsPriceMultiplier);
}
void ItemData::SetFirstPriceMultplier(std::string_view type, float val) {
    Write(type, &ItemData::speedPriceMultiplier, &ItemData::amountPriceMultiplier,
          &ItemData::pointsPriceMultiplier, val);
}

float ItemData::GetSecondMultiplier(std::string_view type) const {
    return Read(type, &ItemData::speedPriceMultiplier1, &ItemData::amountPriceMultiplier1,
                &ItemData::pointsPriceMultiplier1);
}
void ItemData::SetSecondPriceMultplier(std::string_view type, float val) {
    Write(type, &ItemData::speedPriceMultiplier1, &ItemData::amountPriceMultiplier1,
          &ItemData::pointsPriceMultiplier1, val);
}

float ItemData::GetThirdMultiplier(std::string_view type) const {
    return Read(type, &ItemData::speedPriceMultiplier2, &ItemData::amountPriceMultiplier2,
                &ItemData::pointsPriceMultiplier2);
}
void ItemData::SetThirdPriceMultplier(std::string_view type, float val) {
    Write(type, &ItemData::speedPriceMultiplier2, &ItemData::amountPriceMultiplier2,
          &ItemData::pointsPriceMultiplier2, val);
}

int32_t ItemData::GetSecondPriceStart(std::string_view type) const {
    return Read(type, &ItemData::secondSpeedStart, &ItemData::secondAmountStart,
                &ItemData::secondPointsStart);
}
void ItemData::SetSecondPriceStart(std::string_view type, int32_t val) {
    Write(type, &ItemData::secondSpeedStart, &ItemData::secondAmountStart,
          &ItemData::secondPointsStart, val);
}

int32_t ItemData::GetThirdPriceStart(std::string_view type) const {
    return Read(type, &ItemData::thirdSpeedStart, &ItemData::thirdAmountStart,
                &ItemData::thirdPointsStart);
}
void ItemData::SetThirdPriceStart(std::string_view type, int32_t val) {
    Write(type, &ItemData::thirdSpeedStart, &ItemData::thirdAmountStart,
          &ItemData::thirdPointsStart, val);
}

// Assigns over the existing object, so holders of its shared_ptr see the defaults too.
void ItemData::Reset() {
    *this = ItemData{};
}
