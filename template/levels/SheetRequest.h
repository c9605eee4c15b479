#pragma once
// One read of a spreadsheet's cell values over HTTP(S), run on a worker thread
// so that the engine's main thread never waits on the network. The result is
// picked up by the main thread once Done() reads true.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

class SheetRequest {
public:
    struct Answer {
        bool ok = false;
        std::string body;  // the answer text when ok
        std::string error; // the request's error text otherwise (never holds the key)
    };

    // base + id + "/values/" + name + "?alt=json&key=" + key, each of the three
    // values escaped as a URL component.
    static std::string Address(std::string_view baseAddress, std::string_view sheetId,
                               std::string_view sheetName, std::string_view key);
    // Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~).
    static std::string EscapeComponent(std::string_view text);

    // Starts the GET at once. `secret` is removed from any error text.
    static std::shared_ptr<SheetRequest> Start(std::string address, std::string secret);

    bool Done() const { return done_.load(std::memory_order_acquire); }
    // Only once Done().
    const Answer& Result() const { return answer_; }

    // Runs the GET on the calling thread.
    static Answer Get(const std::string& address, const std::string& secret);

private:
    std::atomic<bool> done_{false};
    Answer answer_;
};
