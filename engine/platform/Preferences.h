#pragma once
// Integers, floats and strings by key, kept across runs in one file of the
// data directory. Every change replaces the file atomically; a change that
// cannot be written stays in memory and is reported (WriteFailures). A
// damaged file is set aside (".damaged-<UTC time>", the newest few kept),
// reported in the log and read as empty; an entry of the wrong kind or out of
// range reads as absent, with a warning.
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
public:
    explicit Preferences(std::filesystem::path file);

    // The store in "preferences.json" of the data directory; it follows a
    // change of the data directory.
    static Preferences& Shared();

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& File() const { return file_; }

private:
    using Entry = std::variant<int32_t, float, std::string>;

    void Load();
    void Store() const;
    template <class Read>
    void ReadEntries(const nlohmann::json& json, const char* section, Read read,
                     const char* expected);
    template <class T> T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, Entry value);

    std::filesystem::path file_;
    std::map<std::string, Entry, std::less<>> values_;
};

} // namespace engine
