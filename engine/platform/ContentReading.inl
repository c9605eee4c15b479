// Template parts of ContentReading.h.
#include <cmath>
#include <type_traits>

namespace engine::content {

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};

[[noreturn]] inline void Fail(const std::string& field, const std::string& problem) {
    throw ContentError({}, field, problem);
}

// A value as a message names it: a number or a short excerpt of a text, and
// only the kind of a list or an object, whose contents may be of any size
// and depth.
inline std::string Describe(const nlohmann::json& value) {
    if (value.is_number() || value.is_boolean() || value.is_null()) return value.dump();
    if (value.is_string()) return "the text " + Shown(value.get_ref<const std::string&>());
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return "a value of another kind";
}
} // namespace detail

template <class T> T Convert(const nlohmann::json& value, const std::string& field) {
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean())
            detail::Fail(field, "expected true or false, not " + detail::Describe(value));
        return value.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string())
            detail::Fail(field, "expected a text, not " + detail::Describe(value));
        return value.get<std::string>();
    } else if constexpr (std::is_integral_v<T>) {
        const bool fits = (value.is_number_unsigned() &&
                           value.get<uint64_t>() <= uint64_t(std::numeric_limits<T>::max())) ||
                          (value.is_number_integer() && !value.is_number_unsigned() &&
                           value.get<int64_t>() >= int64_t(std::numeric_limits<T>::min()) &&
                           value.get<int64_t>() <= int64_t(std::numeric_limits<T>::max()));
        if (!fits)
            detail::Fail(field, "expected a whole number in range, not " + detail::Describe(value));
        return value.get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number())
            detail::Fail(field, "expected a number, not " + detail::Describe(value));
        const double v = value.get<double>();
        if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<T>::max()))
            detail::Fail(field, "number out of range: " + detail::Describe(value));
        return T(v);
    } else {
        static_assert(detail::IsVector<T>::value, "no checked reading for this type");
        if (!value.is_array()) detail::Fail(field, "expected a list");
        T out;
        out.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i)
            out.push_back(
                Convert<typename T::value_type>(value[i], field + "[" + std::to_string(i) + "]"));
        return out;
    }
}

inline std::string FieldName(const std::string& where, const char* key) {
    return where.empty() ? std::string(key) : where + " " + key;
}

template <class T> T Read(const nlohmann::json& object, const char* key, const std::string& where) {
    if (!object.is_object()) detail::Fail(where, "expected an object with " + std::string(key));
    const auto it = object.find(key);
    if (it == object.end()) detail::Fail(FieldName(where, key), "missing");
    return Convert<T>(*it, FieldName(where, key));
}

template <class T>
T ReadInRange(const nlohmann::json& object, const char* key, const std::string& where, T min,
              T max) {
    const T value = Read<T>(object, key, where);
    if (!(value >= min && value <= max))
        detail::Fail(FieldName(where, key), "must lie in " + nlohmann::json(min).dump() + ".." +
                                                nlohmann::json(max).dump() + ", not " +
                                                nlohmann::json(value).dump());
    return value;
}

inline const nlohmann::json& ReadArray(const nlohmann::json& object, const char* key,
                                       const std::string& where, size_t maxCount) {
    if (!object.is_object()) detail::Fail(where, "expected an object with " + std::string(key));
    const auto it = object.find(key);
    if (it == object.end()) detail::Fail(FieldName(where, key), "missing");
    if (!it->is_array()) detail::Fail(FieldName(where, key), "expected a list");
    if (it->size() > maxCount)
        detail::Fail(FieldName(where, key), "more than " + std::to_string(maxCount) + " entries");
    return *it;
}

template <class Parse> auto ParseRecord(std::string_view resourcePath, Parse&& parse) {
    const nlohmann::json record = LoadRecord(resourcePath);
    try {
        return parse(record);
    } catch (const ContentError& e) {
        if (!e.File().empty()) throw;
        throw ContentError(FileOf(resourcePath), e.Field(), e.Problem());
    } catch (const std::exception& e) {
        throw ContentError(FileOf(resourcePath), "", e.what());
    }
}

} // namespace engine::content
