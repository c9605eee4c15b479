/*
 * Keeps typed values by key in a map in memory and mirrors that map to one JSON file with a
 * section for each kind of value. The constructor reads the file once; from then on the getters
 * answer from the map alone. A change goes into the map first, and then the whole file is written
 * again from it, so a failed write loses nothing while the process runs. Reading passes through
 * small converters that reject a single entry, while a fault in the structure of the file empties
 * the store. The map has no lock, so threads sharing a store must take turns.
 */
#include "engine/platform/Preferences.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/WriteFailures.h"
#include "engine/serialization/JsonFloat.h"

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {
namespace {
// These names are part of the file format. Renaming one would make entries in existing files
// vanish without a warning, since a section that is not found is skipped.
constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";
// A store holds a few dozen short entries; far more than that is not one.
constexpr size_t kMaxFileBytes = size_t(1) << 20;
constexpr size_t kDamagedCopiesKept = 3;
// A parse error quotes the file; enough of it to find the fault.
constexpr size_t kMaxQuotedChars = 160;

// The parser stores non-negative integers as unsigned and negative ones as signed, and
// is_number_integer is true for both, so unsigned is tested first. Comparing in 64 bits before the
// cast keeps a large number from wrapping: 2147483648 gives nothing rather than a negative value.
// 3.0 is a floating-point number and gives nothing either.
std::optional<int32_t> IntValue(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v <= uint64_t(std::numeric_limits<int32_t>::max())) return int32_t(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            return int32_t(v);
    }
    return std::nullopt;
}

// Whole numbers are accepted too, so a 1 in the file reads as 1.0f. The range is checked while the
// value is still a double, because converting one beyond the float range is undefined: 1e39 is
// refused.
std::optional<float> FloatValue(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(v);
}

std::optional<std::string> StringValue(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

// A missing section reads as empty, but one that is not an object throws, which makes Load treat
// the whole file as damaged.
template <class F> void ReadSection(const nlohmann::json& json, const char* name, F&& read) {
    const auto section = json.find(name);
    if (section == json.end()) return;
    if (!section->is_object()) throw std::runtime_error(std::string(name) + " is not an object");
    for (auto it = section->begin(); it != section->end(); ++it)
        read(it.key(), it.value());
}
} // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

Preferences& Preferences::Shared() {
    static std::unique_ptr<Preferences> shared;
    const auto file = DataDirectory::Get() / "preferences.json";
    // The path is compared on each call. When the data directory has changed, the old store is
    // destroyed, so a reference obtained earlier must not be kept across such a change.
    if (!shared || shared->File() != file) shared = std::make_unique<Preferences>(file);
    return *shared;
}

void Preferences::Load() {
    values_.clear();
    // Done before the check for the file, so that it happens even when there are no preferences
    // yet.
    RemoveStaleTemporaries(file_);
    std::error_code error;
    // No file is the ordinary first run: the store stays empty and nothing is logged.
    if (!std::filesystem::exists(file_, error)) return;
    try {
        const auto bytes = ReadWholeFile(file_, kMaxFileBytes);
        const auto json =
            ParseJsonText({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        if (!json.is_object()) throw std::runtime_error("not a JSON object");
        // A key present in two sections takes the value read last, so a text wins over an integer.
        // Store never writes such a file, as the map holds one kind per key.
        ReadEntries(json, kInts, IntValue, "an integer in range");
        ReadEntries(json, kFloats, FloatValue, "a finite number in range");
        ReadEntries(json, kStrings, StringValue, "a text");
    } catch (const std::exception& e) {
        // Integers may already be in the map when a later section throws; dropping them avoids a
        // half-loaded store.
        values_.clear();
        std::string where = "left in place: not a regular file";
        // Something else at this path, such as a directory, is not moved. A failed move is caught
        // as well, so that it ends up in the warning instead of escaping the constructor.
        if (std::filesystem::is_regular_file(file_, error)) {
            try {
                where =
                    "set aside as " + SetFileAside(file_, "damaged", kDamagedCopiesKept).string();
            } catch (const std::exception& moveError) {
                where = std::string("cannot be set aside: ") + moveError.what();
            }
        }
        Log::Warning("Preferences file " + file_.string() + " is damaged (" +
                     Log::Excerpt(e.what(), kMaxQuotedChars) + "; " + where +
                     "); starting from the defaults");
    }
}

// One entry of the wrong kind or out of range reads as absent; the rest of the store stays.
template <class Read>
void Preferences::ReadEntries(const nlohmann::json& json, const char* section, Read read,
                              const char* expected) {
    // An ignored entry also leaves the file at the next Store, which writes nothing but the map.
    ReadSection(json, section, [&](const std::string& key, const nlohmann::json& value) {
        if (auto entry = read(value))
            values_[key] = *entry;
        else
            Log::Warning("Preferences file " + file_.string() + ": " + section + "." + key +
                         " is not " + expected + "; ignored");
    });
}

void Preferences::Store() const {
    // Each inner pair starts with a string, so the library builds an object here, not an array of
    // arrays. The sections are written even when empty.
    nlohmann::json json = {{kInts, nlohmann::json::object()},
                           {kFloats, nlohmann::json::object()},
                           {kStrings, nlohmann::json::object()}};
    for (const auto& [key, value] : values_) {
        if (const auto* i = std::get_if<int32_t>(&value))
            json[kInts][key] = *i;
        else if (const auto* f = std::get_if<float>(&value))
            json[kFloats][key] = nrbf::JsonFloat(*f);
        else
            json[kStrings][key] = std::get<std::string>(value);
    }
    // With this handler, bytes that are not UTF-8 are written as the replacement character. The
    // default handler would throw, and dump runs outside the try below, so the exception would
    // reach whoever set the value.
    constexpr auto replace = nlohmann::json::error_handler_t::replace;
    std::string text = json.dump(2, ' ', false, replace) + "\n";
    // Indentation must never be what pushes a store past what Load accepts.
    if (text.size() > kMaxFileBytes) text = json.dump(-1, ' ', false, replace) + "\n";
    if (text.size() > kMaxFileBytes) {
        // Written, it would be set aside as damaged at the next start and every
        // value lost: keep the last good file, and these values in memory.
        WriteFailures::Report("Preferences Saving Error = ",
                              file_.string() + ": not written, as it would be larger than the " +
                                  std::to_string(kMaxFileBytes) +
                                  " bytes a preference file may have");
        return;
    }
    try {
        WriteFileAtomically(file_, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    } catch (const std::exception& e) {
        // The values stay in memory; the next change writes them all again.
        WriteFailures::Report("Preferences Saving Error = ", e.what());
    }
}

// T must be exactly one of the kinds in Entry, and nothing is converted: after SetInt("lives", 5),
// GetFloat("lives", 1.0f) returns 1.0f.
template <class T> T Preferences::Get(std::string_view key, T defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue; // a key of another kind reads as absent
}

// The new value replaces the old one whatever its kind, so a key never has two. The file is
// rewritten even when the value is unchanged, which makes this costly to call in a tight loop.
void Preferences::Set(std::string_view key, Entry value) {
    values_.insert_or_assign(std::string(key), std::move(value));
    Store();
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) const {
    return Get<int32_t>(key, defaultValue);
}
float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
}
void Preferences::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    // The explicit string is needed because a string_view does not convert to Entry by itself.
    Set(key, std::string(value));
}
// True for a key of whatever kind, so GetInt may still return its default for a key that exists.
bool Preferences::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    // Deleting an absent key returns here and spares a write.
    if (it == values_.end()) return;
    values_.erase(it);
    Store();
}

// The file stays, with its sections empty.
void Preferences::DeleteAll() {
    values_.clear();
    Store();
}

} // namespace engine
