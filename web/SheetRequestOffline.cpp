// The spreadsheet import's request in the browser build, which has no HTTP
// client: every request ends at once with an error, so an import started from
// the developer tools reports it and changes nothing.
#include "template/levels/SheetRequest.h"

namespace {
constexpr const char* kUnavailable = "the spreadsheet import is not part of the browser build";
}

std::shared_ptr<SheetRequest> SheetRequest::Start(std::string address, std::string secret) {
    auto request = std::make_shared<SheetRequest>();
    request->answer_ = Get(address, secret);
    request->done_.store(true, std::memory_order_release);
    return request;
}

SheetRequest::Answer SheetRequest::Get(const std::string&, const std::string&) {
    return {.ok = false, .body = {}, .error = kUnavailable};
}
