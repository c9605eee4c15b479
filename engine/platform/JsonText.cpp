#include "engine/platform/JsonText.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace engine {

namespace {

// A parse error quotes the text; enough of it to find the fault.
constexpr size_t kMaxQuotedChars = 120;

// The containers open at the point the parser has reached.
class FieldTrail {
public:
    bool Follow(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
        case Event::object_start:
            open_.push_back({false, {}, 0});
            break;
        case Event::array_start:
            open_.push_back({true, {}, 0});
            break;
        case Event::key:
            open_.back().key = parsed.get<std::string>();
            break;
        case Event::value:
            NextElement();
            break;
        case Event::object_end:
        case Event::array_end:
            open_.pop_back();
            NextElement(); // the container just closed was one value of its parent
            break;
        }
        return true; // keep everything
    }

    std::string Field() const {
        std::string field;
        for (const Open& open : open_) {
            if (open.array) {
                field.append("[").append(std::to_string(open.index)).append("]");
            } else if (!open.key.empty()) {
                if (!field.empty()) field += '.';
                field += open.key;
            }
        }
        return field;
    }

private:
    struct Open {
        bool array;
        std::string key; // of the member being read, in an object
        size_t index;    // of the element being read, in an array
    };

    void NextElement() {
        if (!open_.empty() && open_.back().array) ++open_.back().index;
    }

    std::vector<Open> open_;
};

// The library's message without its "[json.exception...] " tag.
std::string Problem(const nlohmann::json::exception& e) {
    std::string text = e.what();
    const size_t tag = text.find("] ");
    if (text.rfind("[json.exception.", 0) == 0 && tag != std::string::npos) text.erase(0, tag + 2);
    return Log::Excerpt(text, kMaxQuotedChars);
}

} // namespace

JsonTextError::JsonTextError(std::string field, const std::string& problem)
    : std::runtime_error(field.empty() ? problem : field + ": " + problem),
      field_(std::move(field)), problem_(problem) {}

nlohmann::json ParseJsonText(std::string_view text) {
    FieldTrail trail;
    try {
        return nlohmann::json::parse(
            text.begin(), text.end(),
            [&trail](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
                return trail.Follow(event, parsed);
            });
    } catch (const nlohmann::json::exception& e) {
        throw JsonTextError(trail.Field(), Problem(e));
    }
}

} // namespace engine
