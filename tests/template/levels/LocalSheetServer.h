/*
 * An HTTP server on its own thread looks up the requested sheet id in a map of prepared replies
 * and remembers the last request for the test to inspect. Tests call Answer before the client
 * asks; the handler and the accessors share the map, the last request and the counter under one
 * mutex. The constructor returns once the server is running, and the destructor stops it and joins
 * the thread.
 */
#pragma once
// A spreadsheet service stand-in on 127.0.0.1 (an ephemeral port), run on a
// thread for the life of the object. Each sheet id is given a canned answer.
#include <chrono>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace levelstest {

class LocalSheetServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
    };
    struct Seen {
        std::string path; // decoded
        std::string alt;
        std::string key;
    };

    LocalSheetServer() {
        // The first group cannot contain a slash, so it ends at the sheet id; the second takes the
        // rest of the path.
        server_.Get(R"(/v4/spreadsheets/([^/]*)/values/(.*))",
                    [this](const httplib::Request& req, httplib::Response& res) {
                        std::lock_guard lock(mutex_);
                        seen_ = {req.path, req.get_param_value("alt"), req.get_param_value("key")};
                        ++requests_;
                        auto it = replies_.find(req.matches[1]);
                        // An id without a prepared reply gets a 404 with an empty JSON object.
                        Reply reply = it == replies_.end() ? Reply{404, "{}"} : it->second;
                        res.status = reply.status;
                        res.set_content(reply.body, "application/json");
                    });
        // Binding before the thread starts makes the port known to the constructor.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() acts on a running server, so a destructor that came earlier could wait in join
        // for ever.
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalSheetServer() {
        server_.stop();
        thread_.join();
    }
    LocalSheetServer(const LocalSheetServer&) = delete;
    LocalSheetServer& operator=(const LocalSheetServer&) = delete;

    int Port() const { return port_; }
    std::string BaseAddress() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/v4/spreadsheets/";
    }
    void Answer(const std::string& sheetId, Reply reply) {
        std::lock_guard lock(mutex_);
        replies_[sheetId] = std::move(reply);
    }
    Seen LastRequest() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    int Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    Seen seen_;
    int requests_ = 0;
};

// A port on 127.0.0.1 where nothing listens (a server that was just stopped).
inline int ClosedPort() {
    LocalSheetServer gone;
    // The port is copied out before the destructor of gone stops the server.
    return gone.Port();
}

} // namespace levelstest
