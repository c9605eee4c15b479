#include "engine/platform/Preferences.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"
#include "engine/serialization/JsonFloat.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace engine {
namespace {
constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";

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
    if (!shared || shared->File() != file) shared = std::make_unique<Preferences>(file);
    return *shared;
}

void Preferences::Load() {
    values_.clear();
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) return;
    try {
        const auto bytes = ReadWholeFile(file_);
        const auto json = nlohmann::json::parse(bytes.begin(), bytes.end());
        if (!json.is_object()) throw std::runtime_error("not a JSON object");
        ReadSection(json, kInts, [&](const std::string& key, const nlohmann::json& value) {
            values_[key] = value.get<int32_t>();
        });
        ReadSection(json, kFloats, [&](const std::string& key, const nlohmann::json& value) {
            values_[key] = value.get<float>();
        });
        ReadSection(json, kStrings, [&](const std::string& key, const nlohmann::json& value) {
            values_[key] = value.get<std::string>();
        });
    } catch (const std::exception& e) {
        values_.clear();
        auto aside = file_;
        aside += ".damaged";
        std::filesystem::rename(file_, aside, error); // keep it for inspection
        Log::Warning("Preferences file " + file_.string() + " is damaged (" + e.what() +
                     "); starting from the defaults");
    }
}

void Preferences::Store() const {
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
    const std::string text = json.dump(2) + "\n";
    WriteFileAtomically(file_, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

template <class T> T Preferences::Get(std::string_view key, T defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue; // a key of another kind reads as absent
}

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
    Set(key, std::string(value));
}
bool Preferences::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Store();
}

void Preferences::DeleteAll() {
    values_.clear();
    Store();
}

} // namespace engine
