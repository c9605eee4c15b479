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
    void Enter(bool array) { open_.push_back({array, {}, 0}); }
    void Key(const std::string& key) { open_.back().key = key; }
    void Value() { NextElement(); }
    void Close() {
        open_.pop_back();
        NextElement(); // the container just closed was one value of its parent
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

// Builds the document as the library's own reader does and follows the trail
// on the way. (The library's parse callback would do both, but it searches the
// parent container each time an object closes: a long list of objects would
// take quadratic time.)
class TrailingReader : public nlohmann::json_sax<nlohmann::json> {
public:
    using Json = nlohmann::json;

    TrailingReader(Json& result, FieldTrail& trail) : dom_(result, true), trail_(trail) {}

    bool null() override { return Value(dom_.null()); }
    bool boolean(bool v) override { return Value(dom_.boolean(v)); }
    bool number_integer(number_integer_t v) override { return Value(dom_.number_integer(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Value(dom_.number_unsigned(v)); }
    bool number_float(number_float_t v, const string_t& s) override {
        return Value(dom_.number_float(v, s));
    }
    bool string(string_t& v) override { return Value(dom_.string(v)); }
    bool binary(binary_t& v) override { return Value(dom_.binary(v)); }
    bool start_object(std::size_t n) override {
        trail_.Enter(false);
        return dom_.start_object(n);
    }
    bool key(string_t& v) override {
        trail_.Key(v);
        return dom_.key(v);
    }
    bool end_object() override {
        trail_.Close();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) override {
        trail_.Enter(true);
        return dom_.start_array(n);
    }
    bool end_array() override {
        trail_.Close();
        return dom_.end_array();
    }
    bool parse_error(std::size_t at, const std::string& token,
                     const nlohmann::detail::exception& e) override {
        return dom_.parse_error(at, token, e); // throws it
    }

private:
    bool Value(bool kept) {
        trail_.Value();
        return kept;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    FieldTrail& trail_;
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
    nlohmann::json result;
    TrailingReader reader(result, trail);
    try {
        nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
        return result;
    } catch (const nlohmann::json::exception& e) {
        throw JsonTextError(trail.Field(), Problem(e));
    }
}

} // namespace engine
