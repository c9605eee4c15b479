#pragma once
// JSON text read with messages that say where the fault is. The library's own
// messages name neither the field nor, for a number too large for a double,
// anything but the number; a reader of a data file needs both.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class JsonTextError : public std::runtime_error {
public:
    // "<field>: <problem>", or the problem alone at the top of the text.
    JsonTextError(std::string field, const std::string& problem);
    // Where the reading stopped, as "Levels[3].Prices[0]"; empty at the top.
    const std::string& Field() const { return field_; }
    const std::string& Problem() const { return problem_; }

private:
    std::string field_;
    std::string problem_;
};

// Data files nest a few levels; text nested deeper than this is refused.
inline constexpr size_t kMaxJsonNesting = 64;

// The value of `text`. Throws JsonTextError naming the field being read when
// the text is not JSON, holds a number out of a double's range, nests deeper
// than kMaxJsonNesting or names a member twice in one object; the problem
// quotes the text only as a short excerpt.
nlohmann::json ParseJsonText(std::string_view text);

} // namespace engine
