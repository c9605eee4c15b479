/*
 * Walks a record's Fields() table to turn it into JSON and to fill it from JSON. ToJson and
 * FromJson handle whole records and hand each field to the JsonCodec of its type; the codec for
 * shared pointers calls them again, so nested records are handled by recursion. No state is kept
 * between calls: the path used in error messages is passed down and grows by one field name at
 * each level.
 */
#pragma once
// Records (see Record.h) as JSON objects keyed by their field names, and
// back. Floats are written with the fewest digits that read back as the same
// single-precision value; the floats JSON has no number for are strings
// ("NaN", "Infinity", "-Infinity", and "NaN:0x7FA00001" for a NaN other than
// the usual one, by its bits), and a text that is not UTF-8 is {"bytes": hex},
// so that writing a record read back from JSON gives the very same bytes.
// Reading fills only the fields present, so missing fields keep the values
// the record already has; unknown fields and values of the wrong kind are
// errors naming the field.
#include "engine/core/Log.h"
#include "engine/serialization/JsonFloat.h"
#include "engine/serialization/Record.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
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
    // An ordered_json keeps keys in the order they are added, and the comma fold runs left to
    // right, so the output follows Fields(). A record without fields gives {} and not null.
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
    // All keys are checked before any field is assigned, so an unknown key leaves this record
    // untouched. A wrong value found in the later pass does not: the fields before it have been
    // set by then.
    for (auto it = json.begin(); it != json.end(); ++it) {
        bool known = false;
        std::apply([&](const auto&... f) { ((known = known || f.name == it.key()), ...); },
                   R::Fields());
        if (!known)
            throw std::runtime_error(path + ": unknown field '" + engine::Log::Excerpt(it.key()) +
                                     "'");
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

// bool is an integral type too, but its full specialization above takes precedence over this
// partial one, so 1 and 0 are not accepted for true and false.
template <class T>
requires std::is_integral_v<T>
struct JsonCodec<T> {
    static nlohmann::ordered_json To(T v) { return v; }
    static void From(const nlohmann::ordered_json& j, T& out, const std::string& path) {
        // The library counts unsigned values as integers too, hence the exclusion in the second
        // half: they are compared as uint64_t, the rest as int64_t. For uint8_t, 255 passes and
        // 256 fails the first test, and -1 fails the second because the minimum is 0. A number
        // written as 1.0 matches neither half.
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
    // Bits of the NaN that is written as plain "NaN". Other NaNs are spelled with their bits, so
    // that sign and payload survive the round trip.
    static constexpr uint32_t kUsualNaN = 0x7FC00000u;

    static nlohmann::ordered_json To(float v) {
        if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
        if (std::isnan(v)) {
            const uint32_t bits = std::bit_cast<uint32_t>(v);
            if (bits == kUsualNaN) return "NaN";
            char text[24];
            std::snprintf(text, sizeof text, "NaN:0x%08X", unsigned(bits));
            return text;
        }
        return JsonFloat(v);
    }
    static void From(const nlohmann::ordered_json& j, float& out, const std::string& path) {
        if (j.is_string()) {
            out = Special(j.get<std::string>(), path);
            return;
        }
        if (!j.is_number())
            throw std::runtime_error(path + ": expected a number, \"NaN\" or \"Infinity\"");
        const double value = j.get<double>();
        // Narrowing can turn a finite double into infinity, as with 1e39, which would then be
        // written back as "Infinity". Digits beyond float precision are merely rounded.
        if (std::isfinite(value) && std::isinf(float(value)))
            throw std::runtime_error(path + ": number out of single-precision range");
        out = float(value);
    }

private:
    static float Special(const std::string& text, const std::string& path) {
        if (text == "Infinity") return std::numeric_limits<float>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
        if (text == "NaN") return std::bit_cast<float>(kUsualNaN);
        unsigned bits = 0;
        char end = 0;
        // Fourteen characters are the six of "NaN:0x" and eight digits. The %c catches a leftover:
        // a result of 1 means that only the number was read, while 2 would mean that another
        // character followed it.
        if (text.size() == 14 && std::sscanf(text.c_str(), "NaN:0x%8X%c", &bits, &end) == 1) {
            const float v = std::bit_cast<float>(uint32_t(bits));
            // The bits have to be those of a NaN: 7F800000 is infinity, so it goes on to the error
            // below, and infinity keeps a single spelling.
            if (std::isnan(v)) return v;
        }
        throw std::runtime_error(path + ": \"" + engine::Log::Excerpt(text) +
                                 "\" is not a number (expected NaN, Infinity, -Infinity or "
                                 "NaN:0x followed by the eight hex digits of a NaN)");
    }
};

template <> struct JsonCodec<double> {
    static nlohmann::ordered_json To(double v) { return v; }
    static void From(const nlohmann::ordered_json& j, double& out, const std::string& path) {
        if (!j.is_number()) throw std::runtime_error(path + ": expected a number");
        out = j.get<double>();
    }
};

// Texts that are UTF-8 as JSON strings, any other bytes as {"bytes": hex}.
struct JsonText {
    static nlohmann::ordered_json To(const std::string& v) {
        try {
            (void)nlohmann::ordered_json(v).dump(); // throws on bytes that are not UTF-8
            return v;
        } catch (const nlohmann::ordered_json::type_error&) {
            static constexpr char kHex[] = "0123456789abcdef";
            std::string hex;
            for (unsigned char c : v) {
                hex += kHex[c >> 4];
                hex += kHex[c & 15];
            }
            return {{"bytes", hex}};
        }
    }
    static std::string From(const nlohmann::ordered_json& j, const std::string& path) {
        if (j.is_string()) return j.get<std::string>();
        const auto bytes = j.is_object() && j.size() == 1 ? j.find("bytes") : j.end();
        if (bytes == j.end() || !bytes->is_string())
            throw std::runtime_error(path + ": expected a string");
        const std::string hex = bytes->get<std::string>();
        const auto digit = [&](char c) {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            throw std::runtime_error(path + ".bytes: expected hex digits");
        };
        // Checked before the loop, which reads hex[i + 1] for each i. Either letter case is
        // accepted: "fF" gives 15 * 16 + 15 = 255.
        if (hex.size() % 2) throw std::runtime_error(path + ".bytes: expected pairs of hex digits");
        std::string text;
        for (size_t i = 0; i < hex.size(); i += 2)
            text += char(digit(hex[i]) * 16 + digit(hex[i + 1]));
        return text;
    }
};

template <> struct JsonCodec<std::string> {
    static nlohmann::ordered_json To(const std::string& v) { return JsonText::To(v); }
    static void From(const nlohmann::ordered_json& j, std::string& out, const std::string& path) {
        out = JsonText::From(j, path);
    }
};

template <> struct JsonCodec<std::optional<std::string>> {
    static nlohmann::ordered_json To(const std::optional<std::string>& v) {
        return v ? JsonText::To(*v) : nlohmann::ordered_json(nullptr);
    }
    static void From(const nlohmann::ordered_json& j, std::optional<std::string>& out,
                     const std::string& path) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string() && !j.is_object())
            throw std::runtime_error(path + ": expected a string or null");
        out = JsonText::From(j, path);
    }
};

// A record reached through two pointers is written out in full at each of them, and reading into
// null pointers makes a separate object for each.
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
        // An existing object is filled in place, so absent fields keep their values and other
        // holders of the pointer see the change. For a new one the default constructor is
        // preferred, so that absent fields get its defaults; Empty is used where there is none.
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
