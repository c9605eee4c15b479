// The HTTP side of SheetRequest, through libcurl. A build without an HTTP
// client (the browser build) leaves this folder out and brings its own.
#include "template/levels/SheetRequest.h"

#include "engine/core/Log.h"

#include <curl/curl.h>
#include <mutex>
#include <thread>

namespace {

// An answer larger than any sheet of levels is cut off rather than kept in memory.
constexpr size_t kMaxBodyBytes = size_t(16) << 20;

struct Body {
    std::string text;
    bool tooLarge = false;
};

size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    auto* body = static_cast<Body*>(target);
    if (body->text.size() + size * count > kMaxBodyBytes) {
        body->tooLarge = true;
        return 0; // ends the transfer
    }
    body->text.append(data, size * count);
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

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string PercentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string PrintableAscii(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c >= 0x20 && c < 0x7F) out += c;
    return out;
}

// The key must never reach a log, whatever a server or libcurl put in the text:
// the log's own concealment removes every form of it, raw or escaped, in any case.
std::string Redacted(std::string text, const std::string& secret) {
    if (secret.empty()) return text;
    engine::Log::Conceal(secret);
    return engine::Log::Concealed(std::move(text));
}

// A server's reason phrase may echo the request in any encoding: it is shown
// unescaped, cut down to printable ASCII (which also drops the zero bytes of
// a UTF-16 echo), and without the key.
std::string SafeReasonPhrase(const std::string& phrase, const std::string& secret) {
    std::string text = Redacted(phrase, secret);
    for (int round = 0; round < 3; ++round) { // escapes inside escapes
        std::string decoded = Redacted(PercentDecoded(text), secret);
        if (decoded == text) break;
        text = std::move(decoded);
    }
    return Redacted(Redacted(PrintableAscii(text), PrintableAscii(secret)), secret);
}

// "HTTP/1.1 403 Forbidden" rebuilt from its parts: the version, the code, and the phrase made safe.
std::string StatusText(const std::string& statusLine, long status, const std::string& secret) {
    std::string version = "HTTP";
    std::string phrase;
    const size_t firstSpace = statusLine.find(' ');
    if (firstSpace != std::string::npos) {
        const std::string token = statusLine.substr(0, firstSpace);
        if (token.size() <= 10 && PrintableAscii(token) == token) version = token;
        const size_t secondSpace = statusLine.find(' ', firstSpace + 1);
        if (secondSpace != std::string::npos) phrase = statusLine.substr(secondSpace + 1);
    }
    std::string text = version + " " + std::to_string(status);
    phrase = SafeReasonPhrase(phrase, secret);
    return phrase.empty() ? text : text + " " + phrase;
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
    Body body;
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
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

    if (body.tooLarge) {
        answer.error = "the answer is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        answer.error =
            Redacted(PrintableAscii(errorText[0] ? errorText : curl_easy_strerror(code)), secret);
    } else if (status >= 400) {
        answer.error = StatusText(statusLine, status, secret);
    } else {
        answer.ok = true;
        answer.body = std::move(body.text);
        return answer;
    }
    answer.body.clear();
    return answer;
}
