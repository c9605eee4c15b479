#pragma once
// Records (see Record.h) as JSON objects keyed by their field names, and
// back. Floats are written with the fewest digits that read back as the same
// single-precision value. Reading fills only the fields present, so missing
// fields keep the values the record already has; unknown fields and values
// of the wrong kind are errors naming the field.
#include "engine/serialization/JsonFloat.h"
#include "engine/serialization/Record.h"

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine::nrbf {

template <class T> struct JsonCodec;

template <Record R> nlohmann::ordered_json ToJson(const R& record) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    std::apply(
        [&](const auto&... f) {
            ((json[std::string(f.name)] =
                  JsonCodec<typename std::decay_t<decltype(f)>::Type>::To(record.*(f.member))),
             ...);
        },
        R::Fields());
    return json;
}

template <Record R>
void FromJson(const nlohmann::ordered_json& json, R& record, const std::string& path) {
    if (!json.is_object()) throw std::runtime_error(path + ": expected an object");
    for (auto it = json.begin(); it != json.end(); ++it) {
        bool known = false;
        std::apply([&](const auto&... f) { ((known = known || f.name == it.key()), ...); },
                   R::Fields());
        if (!known) throw std::runtime_error(path + ": unknown field '" + it.key() + "'");
    }
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    const auto it = json.find(std::string(f.name));
                    if (it == json.end()) return;
                    JsonCodec<typename std::decay_t<decltype(f)>::Type>::From(
                        *it, record.*(f.member), path + "." + std::string(f.name));
                }(),
                ...);
        },
        R::Fields());
}

template <> struct JsonCodec<bool> {
    static nlohmann::ordered_json To(bool v) { return v; }
    static void From(const nlohmann::ordered_json& j, bool& out, const std::string& path) {
        if (!j.is_boolean()) throw std::runtime_error(path + ": expected true or false");
        out = j.get<bool>();
    }
};

template <class T>
requires std::is_integral_v<T>
struct JsonCodec<T> {
    static nlohmann::ordered_json To(T v) { return v; }
    static void From(const nlohmann::ordered_json& j, T& out, const std::string& path) {
        const bool fits = (j.is_number_unsigned() &&
                           j.get<uint64_t>() <= uint64_t(std::numeric_limits<T>::max())) ||
                          (j.is_number_integer() && !j.is_number_unsigned() &&
                           j.get<int64_t>() >= int64_t(std::numeric_limits<T>::min()) &&
                           j.get<int64_t>() <= int64_t(std::numeric_limits<T>::max()));
        if (!fits) throw std::runtime_error(path + ": expected a whole number in range");
        out = j.get<T>();
    }
};

template <> struct JsonCodec<float> {
    static nlohmann::ordered_json To(float v) { return JsonFloat(v); }
    static void From(const nlohmann::ordered_json& j, float& out, const std::string& path) {
        if (!j.is_number()) throw std::runtime_error(path + ": expected a number");
        const double value = j.get<double>();
        if (std::isfinite(value) && std::isinf(float(value)))
            throw std::runtime_error(path + ": number out of single-precision range");
        out = float(value);
    }
};

template <> struct JsonCodec<double> {
    static nlohmann::ordered_json To(double v) { return v; }
    static void From(const nlohmann::ordered_json& j, double& out, const std::string& path) {
        if (!j.is_number()) throw std::runtime_error(path + ": expected a number");
        out = j.get<double>();
    }
};

template <> struct JsonCodec<std::string> {
    static nlohmann::ordered_json To(const std::string& v) { return v; }
    static void From(const nlohmann::ordered_json& j, std::string& out, const std::string& path) {
        if (!j.is_string()) throw std::runtime_error(path + ": expected a string");
        out = j.get<std::string>();
    }
};

template <> struct JsonCodec<std::optional<std::string>> {
    static nlohmann::ordered_json To(const std::optional<std::string>& v) {
        return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
    }
    static void From(const nlohmann::ordered_json& j, std::optional<std::string>& out,
                     const std::string& path) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) throw std::runtime_error(path + ": expected a string or null");
        out = j.get<std::string>();
    }
};

template <Record R> struct JsonCodec<std::shared_ptr<R>> {
    static nlohmann::ordered_json To(const std::shared_ptr<R>& v) {
        return v ? ToJson(*v) : nlohmann::ordered_json(nullptr);
    }
    static void From(const nlohmann::ordered_json& j, std::shared_ptr<R>& out,
                     const std::string& path) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!out) {
            if constexpr (std::is_default_constructible_v<R>)
                out = std::make_shared<R>();
            else
                out = std::make_shared<R>(Empty);
        }
        FromJson(j, *out, path);
    }
};

} // namespace engine::nrbf
