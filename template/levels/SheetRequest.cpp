/*
 * Builds the request address, escaping the sheet id, sheet name and key so that none of them can
 * alter the URL's structure.
 */
#include "template/levels/SheetRequest.h"

std::string SheetRequest::EscapeComponent(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep the shift below within 0 to 15 for non-ASCII text too. A space (0x20)
    // becomes "%20" and "/" becomes "%2F".
    for (unsigned char ch : text) {
        bool unreserved = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                          (ch >= '0' && ch <= '9') || ch == '-' || ch == '.' || ch == '_' ||
                          ch == '~';
        if (unreserved) {
            out += static_cast<char>(ch);
        } else {
            out += '%';
            out += kHex[ch >> 4];
            out += kHex[ch & 0x0F];
        }
    }
    return out;
}

std::string SheetRequest::Address(std::string_view baseAddress, std::string_view sheetId,
                                  std::string_view sheetName, std::string_view key) {
    // The base is used as given, so it must bring its own closing slash.
    std::string address(baseAddress);
    address += EscapeComponent(sheetId);
    address += "/values/";
    address += EscapeComponent(sheetName);
    address += "?alt=json&key=";
    address += EscapeComponent(key);
    return address;
}
