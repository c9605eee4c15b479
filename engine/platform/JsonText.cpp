#include "engine/platform/JsonText.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <set>
#include <vector>

namespace engine {

namespace {

// A parse error quotes the text; enough of it to find the fault.
constexpr size_t kMaxQuotedChars = 120;
// Of each member name in a field, and of the whole field, in messages.
constexpr size_t kMaxKeyChars = 32;
constexpr size_t kMaxFieldChars = 160;

// The library's message without its "[json.exception...] " tag.
std::string Problem(const nlohmann::json::exception& e) {
    std::string text = e.what();
    const size_t tag = text.find("] ");
    if (text.rfind("[json.exception.", 0) == 0 && tag != std::string::npos) text.erase(0, tag + 2);
    return Log::Excerpt(text, kMaxQuotedChars);
}

// Reads the text first, keeping no values, only the containers open at each
// point: where the reading stops is where the fault is. It also refuses what
// the library would take: nesting deeper than any data file has (every later
// step that walks a value, to copy, compare or print it, goes once down per
// level) and a member named twice in one object (the library would keep the
// last without a word). (The library's parse callback is quadratic in the
// length of a list of objects, so this is a pass of its own.)
class FieldTrail : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& key) override {
        open_.back().key = key;
        if (!open_.back().keys.insert(key).second) {
            problem_ = "member '" + Log::Excerpt(key, kMaxKeyChars) + "' is named twice";
            return false;
        }
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) override {
        problem_ = Problem(e);
        return false;
    }

    std::string Field() const {
        std::string field;
        for (const Container& open : open_) {
            if (open.array) {
                field.append("[").append(std::to_string(open.index)).append("]");
            } else if (!open.key.empty()) {
                if (!field.empty()) field += '.';
                field += Log::Excerpt(open.key, kMaxKeyChars);
            }
            if (field.size() > kMaxFieldChars) return field.substr(0, kMaxFieldChars) + "...";
        }
        return field;
    }
    // Why the reading stopped.
    const std::string& Reason() const { return problem_; }

private:
    struct Container {
        bool array;
        std::string key;            // of the member being read, in an object
        size_t index;               // of the element being read, in an array
        std::set<std::string> keys; // named so far, in an object
    };

    bool Open(bool array) {
        if (open_.size() >= kMaxJsonNesting) {
            problem_ = "nested more than " + std::to_string(kMaxJsonNesting) + " levels deep";
            return false;
        }
        open_.push_back({array, {}, 0, {}});
        return true;
    }
    bool Close() {
        open_.pop_back();
        return Value(); // the container just closed was one value of its parent
    }
    bool Value() {
        if (!open_.empty() && open_.back().array) ++open_.back().index;
        return true;
    }

    std::vector<Container> open_;
    std::string problem_;
};

} // namespace

JsonTextError::JsonTextError(std::string field, const std::string& problem)
    : std::runtime_error(field.empty() ? problem : field + ": " + problem),
      field_(std::move(field)), problem_(problem) {}

nlohmann::json ParseJsonText(std::string_view text) {
    FieldTrail trail;
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &trail))
        throw JsonTextError(trail.Field(), trail.Reason());
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) { // the first pass stops at every fault
        throw JsonTextError("", Problem(e));
    }
}

} // namespace engine
