#pragma once
// Checked reading of content records (JSON data files). Every read says what
// it expects: the member must be there, of the right kind and in range; a
// whole number must be whole and fit, a float finite and within single
// precision. A failure is a ContentError naming the file and the field, never
// a silent conversion, a wrapped value or undefined behaviour.
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentError : public std::runtime_error {
public:
    // "<file>: <field>: <problem>"; an empty file or field is left out.
    ContentError(std::filesystem::path file, std::string field, const std::string& problem);
    const std::filesystem::path& File() const { return file_; }
    const std::string& Field() const { return field_; }
    const std::string& Problem() const { return problem_; }

private:
    std::filesystem::path file_;
    std::string field_;
    std::string problem_;
};

namespace content {

// The value of `key` in `object`, as a T; `where` names the object in messages
// ("Content/Gameplay Pool"). T is bool, int, float, std::string, a vector of
// one of these, or nlohmann::json (any value, unchecked).
template <class T> T Read(const nlohmann::json& object, const char* key, const std::string& where);

// A number of `key` that must also lie in [min, max].
template <class T>
T ReadInRange(const nlohmann::json& object, const char* key, const std::string& where, T min,
              T max);

// The array under `key`: its elements, at most `maxCount` of them.
const nlohmann::json& ReadArray(const nlohmann::json& object, const char* key,
                                const std::string& where,
                                size_t maxCount = std::numeric_limits<size_t>::max());

// One JSON value converted with the same checks; `field` names it.
template <class T> T Convert(const nlohmann::json& value, const std::string& field);

// Runs `parse` on the record of `resourcePath`; any failure, of the file or of
// a field, comes out as a ContentError naming the record's file.
template <class Parse> auto ParseRecord(std::string_view resourcePath, Parse&& parse);

// A text of a record as a message repeats it: a short printable excerpt in quotes.
std::string Shown(const std::string& text);

// The record of `resourcePath` (a ContentError naming the file when it is
// missing, too large or not JSON).
nlohmann::json LoadRecord(std::string_view resourcePath);
// The file of a record, for messages.
std::filesystem::path FileOf(std::string_view resourcePath);

} // namespace content
} // namespace engine

#include "engine/platform/ContentReading.inl"
