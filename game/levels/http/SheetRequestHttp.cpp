// The HTTP side of SheetRequest, through libcurl. A build without an HTTP
// client (the browser build) leaves this folder out and brings its own.
#include "game/levels/SheetRequest.h"

#include <curl/curl.h>
#include <mutex>
#include <thread>

namespace {

size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Keeps the last status line ("HTTP/1.1 403 Forbidden"): with redirects there is one per answer.
size_t KeepStatusLine(char* data, size_t size, size_t count, void* target) {
    std::string_view line(data, size * count);
    if (line.substr(0, 5) == "HTTP/") {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        *static_cast<std::string*>(target) = std::string(line);
    }
    return size * count;
}

void ReplaceAll(std::string& text, const std::string& what, std::string_view with) {
    if (what.empty()) return;
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// The key must never reach a log, whatever a server or libcurl put in the text.
std::string Redacted(std::string text, const std::string& secret) {
    ReplaceAll(text, secret, "***");
    ReplaceAll(text, SheetRequest::EscapeComponent(secret), "***");
    return text;
}

void InitialiseCurlOnce() {
    // Not thread-safe in libcurl, so done once on the starting thread.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

std::shared_ptr<SheetRequest> SheetRequest::Start(std::string address, std::string secret) {
    InitialiseCurlOnce();
    auto request = std::make_shared<SheetRequest>();
    // The thread holds the request, so a reader that goes away mid-request is safe.
    std::thread([request, address = std::move(address), secret = std::move(secret)] {
        request->answer_ = Get(address, secret);
        request->done_.store(true, std::memory_order_release);
    }).detach();
    return request;
}

SheetRequest::Answer SheetRequest::Get(const std::string& address, const std::string& secret) {
    InitialiseCurlOnce();
    Answer answer;
    CURL* curl = curl_easy_init();
    if (!curl) {
        answer.error = "cannot start an HTTP request";
        return answer;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    std::string statusLine;
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, KeepStatusLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &statusLine);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // no signals on a worker thread
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    // Certificate checks stay at libcurl's defaults (peer and host verified).

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    if (code != CURLE_OK) {
        answer.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (status >= 400) {
        answer.error = statusLine.empty() ? "HTTP " + std::to_string(status) : statusLine;
    } else {
        answer.ok = true;
        return answer;
    }
    answer.error = Redacted(answer.error, secret);
    answer.body.clear();
    return answer;
}
